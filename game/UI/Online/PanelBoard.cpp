/*
 * Shows one leaderboard at a time, picked by ruleset, span and date, and starts today's challenge.
 * The ruleset and span buttons all go through Choose, which stores the pick, asks OnlineSystem for
 * that board and draws whatever is already held. Answers come later: Update compares the version
 * last drawn with the system's and draws again when they differ. Board turns the three fields into
 * the name used both to ask for a board and to read it, so the fields must be set before either
 * call.
 */
#include "UI/Online/PanelBoard.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/OnlineSystem/OnlineSystem.h"
#include "System/OnlineSystem/ScoreServer.h"
#include "System/Player.h"
#include "System/UISystem/UISystem.h"
#include "UI/Main/PanelMain.h"
#include "UI/Online/PanelOnline.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include "Model/RulesetName.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <any>
#include <string>

ENGINE_REGISTER_COMPONENT(PanelBoard, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelBoard::Bindings()
{
    // OnOpen checks these same twelve fields before using them, so a widget added here belongs in
    // that list too.
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Classic_Button", classic),
        BindUIAttribute::Field("Hard_Button", hard),
        BindUIAttribute::Field("Start_Button", start),
        BindUIAttribute::Field("Daily_Button", daily),
        BindUIAttribute::Field("All_Button", allTime),
        BindUIAttribute::Field("Settings_Button", settings),
        BindUIAttribute::Field("Date_Text", dateText),
        BindUIAttribute::Field("Seed_Text", seedText),
        BindUIAttribute::Field("Status_Text", statusText),
        BindUIAttribute::Field("Mine_Text", mineText),
        BindUIAttribute::Field("Rows_Text", rowsText),
    };
}

void PanelBoard::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, classic, hard, start, daily, allTime, settings,
                                      dateText, seedText, statusText, mineText, rowsText}))
        return;
    // The panel keeps this copy while it stays open, so the title, the seed and the board's name
    // agree on one date.
    date = OnlineSystem::Today();
    // A board name from the game-over screen: "daily:RULESET:DATE" or "all:RULESET".
    if (const auto* board = args.empty() ? nullptr : std::any_cast<std::string>(&args[0])) {
        // For "daily:R:D", first becomes "daily" and rest "R:D"; the second split below leaves
        // date D and rest R. Without a colon, substr(0, npos) takes the whole text as first, and
        // rest must be set empty by hand, because npos + 1 wraps to 0 and would copy the whole
        // text again.
        const size_t colon = board->find(':');
        const std::string first = board->substr(0, colon);
        std::string rest = colon == std::string::npos ? "" : board->substr(colon + 1);
        // Anything but "all" counts as daily.
        span = first == "all" ? Span::ALL_TIME : Span::DAILY;
        if (span == Span::DAILY && rest.find(':') != std::string::npos) {
            // The date is taken before rest is cut down to the ruleset, or it would be lost. A
            // daily name without a second colon keeps today's date.
            date = rest.substr(rest.find(':') + 1);
            rest = rest.substr(0, rest.find(':'));
        }
        // A ruleset name that Parse does not know falls back to classic instead of failing the
        // opening.
        kind = Model::RulesetName::Parse(rest).value_or(Model::RulesetKind::CLASSIC);
    }
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    // Each of these four buttons changes one half of the choice and passes on the other as it
    // stands at the click, not as it was on opening.
    classic->OnClick().AddListener([this] { Choose(Model::RulesetKind::CLASSIC, span); });
    hard->OnClick().AddListener([this] { Choose(Model::RulesetKind::HARD, span); });
    start->OnClick().AddListener([this] { OnStart(); });
    daily->OnClick().AddListener([this] { Choose(kind, Span::DAILY); });
    allTime->OnClick().AddListener([this] { Choose(kind, Span::ALL_TIME); });
    settings->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelOnline>(EmptyArgs);
    });
    // Passes the fields back unchanged, for the request and the first drawing that Choose makes.
    Choose(kind, span);
}

// A game in progress is given up only when the player says so, as for a new game.
void PanelBoard::OnStart()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    if (!GameInProgress::Exists()) {
        StartDaily();
        return;
    }
    Util::OpenPanelConfirm(
        "每日挑战", "当前这一局还没结束，要放弃它开始今日挑战吗？",
        [this] {
            // Runs only once the player confirms; the old game is ended before the new one is set
            // up. The empty callback leaves both game and panel as they are.
            GameInProgress::End();
            StartDaily();
        },
        [] {});
}

// Today's, whatever date the board shows: a challenge is played on its own day.
void PanelBoard::StartDaily()
{
    const auto seed = static_cast<uint64_t>(OnlineSystem::BeginDaily(kind));
    Util::CloseUI<PanelTitle>();
    UISystem::CloseUIPanel(PanelPath());
    Player::NewGame(kind, seed);
    // Opened after NewGame because PanelMain reads the model as it opens. With no Continued
    // argument it advances the fresh game to day 1.
    Util::OpenUI<PanelMain>(EmptyArgs);
}

std::string PanelBoard::Board() const
{
    // The all-time board has no date in its name, so the date field is kept but plays no part
    // there.
    return span == Span::DAILY ? ScoreServer::DailyBoard(kind, date) : ScoreServer::AllBoard(kind);
}

void PanelBoard::Choose(Model::RulesetKind newKind, Span newSpan)
{
    kind = newKind;
    span = newSpan;
    OnlineSystem::Refresh(Board());
    Show();
}

// Redrawn when the system has news: an answer came, a setting changed, a game was sent.
void PanelBoard::Update()
{
    // Show records the version, so a frame without news costs one comparison. It runs after the
    // request, so a version moved by asking is covered by the same drawing.
    if (rowsText && shown != OnlineSystem::Version()) {
        // The settings changed while open (they forget every board): asked for again.
        if (!OnlineSystem::View(Board())) OnlineSystem::Refresh(Board());
        Show();
    }
}

std::string PanelBoard::SubmissionLine() const
{
    switch (OnlineSystem::LastSent()) {
    // An empty line leaves the status free for the board's own problem in Show.
    case OnlineSystem::Sent::NONE: return "";
    case OnlineSystem::Sent::QUEUED: return "本局成绩已排队，连上服务器后提交";
    case OnlineSystem::Sent::ACCEPTED:
        // An accepted game can still carry "already_entered": the day's challenge was entered
        // before, and only the first game counts.
        return OnlineSystem::LastProblem() == "already_entered" ? "今日挑战已提交过，只计第一局"
                                                                : "本局成绩已由服务器验证";
    case OnlineSystem::Sent::REFUSED:
        return "本局成绩未被接受（" + OnlineSystem::LastProblem() + "）";
    }
    return "";
}

void PanelBoard::Show()
{
    shown = OnlineSystem::Version();
    const std::string ruleset = kind == Model::RulesetKind::HARD ? "进阶" : "经典";
    dateText->SetText(date + " · " + ruleset + (span == Span::DAILY ? " · 今日榜" : " · 总榜"));
    seedText->SetText("今日种子 " + std::to_string(OnlineSystem::DailySeed(kind, date)));
    const BoardView* view = OnlineSystem::View(Board());
    std::string status = SubmissionLine();
    // The switched-off notice outranks everything; then comes the fate of the last game sent, and
    // a failed request shows only when that line is empty.
    if (!OnlineSystem::Enabled())
        status = "全球排行未开启，可在下方设置中开启";
    else if (view && view->Now == BoardView::State::FAILED && status.empty())
        status = view->Problem;
    statusText->SetText(status);
    // With no board to show, the old rows are cleared so they cannot stand under the new title.
    if (!view || view->Now != BoardView::State::SHOWN) {
        const bool loading = view && view->Now == BoardView::State::LOADING;
        mineText->SetText(loading && OnlineSystem::Enabled() ? "读取中…" : "");
        rowsText->SetText("");
        return;
    }
    // A rank of 0 or less means the player is not on this board.
    mineText->SetText(view->MyRank > 0 ? "你的名次：第 " + std::to_string(view->MyRank) +
                                             " 名（共 " + std::to_string(view->Of) + " 人）"
                                       : "你还没有上这个榜");
    std::string rows;
    for (const auto& row : view->Top)
        rows += std::to_string(row.Rank) + ". " + row.Name + "　" + std::to_string(row.Score) +
                (row.Mine ? "　← 你" : "") + "\n";
    // Drops the newline after the last row; pop_back on an empty string is undefined, hence the
    // check.
    if (!rows.empty()) rows.pop_back();
    rowsText->SetText(rows.empty() ? "榜上还没有人" : rows);
}
