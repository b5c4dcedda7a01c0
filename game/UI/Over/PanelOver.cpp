#include "UI/Over/PanelOver.h"

#include "Define/Sound.h"
#include "Model/HardRules.h"
#include "Model/Statistics.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/OnlineSystem/OnlineSystem.h"
#include "System/PlayerData.h"
#include "UI/Online/PanelBoard.h"
#include "UI/Over/ResultsText.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Title/PanelTitle.h"
#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <any>
#include <memory>
#include <string_view>

ENGINE_REGISTER_COMPONENT(PanelOver, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelOver::Bindings()
{
    return {
        BindUIAttribute::Field("BackButton", back),
        BindUIAttribute::Field("OKButton", ok),
        BindUIAttribute::Field("Share_Button", share),
        BindUIAttribute::Field("Name_Input", nameInput),
        BindUIAttribute::Field("Score_Text", scoreText),
        BindUIAttribute::Field("Days_Text", daysText),
        BindUIAttribute::Field("Cash_Text", cashText),
        BindUIAttribute::Field("Goods_Text", goodsText),
        BindUIAttribute::Field("DebtTotal_Text", debtText),
        BindUIAttribute::Field("Place_Text", placeText),
        BindUIAttribute::Field("Reason_Text", reasonText),
        BindUIAttribute::Field("BestTrade_Text", bestTradeText),
        BindUIAttribute::Field("Interest_Text", interestText),
        BindUIAttribute::Field("Worth_Chart", worthChart),
    };
}

void PanelOver::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {ok, share, nameInput})) return;
    ok->OnClick().AddListener([this] { OnOK(); });
    // The notices of the last moves are old news now; the card is not to be covered.
    Eventer::Fire("ClearFlyText", EmptyArgs);
    ShowShare();
    ShowResults();
    ShowStory();
    // The game's end has its own cue, muted with the other effects by the sound switch.
    AudioSystem::PlaySound(Sound::GameOver());
}

// The model does not change between here and OK, so the card shows the score OK saves.
void PanelOver::ShowResults()
{
    if (!Util::AllBound(PanelPath(),
                        {scoreText, daysText, cashText, goodsText, debtText, placeText}))
        return;
    const int32_t score = PlayerData::Score();
    // The goods count as the score counts them: at cost, or under the harder rules at
    // what they would sell for.
    int64_t goods = 0;
    if (PlayerData::Game().ResalePercent > 0)
        goods = Model::HardRules::StockValue(PlayerData::Game());
    else
        for (const auto& item : ItemSystem::Items())
            goods += item->TotalCost;
    FitText::SetNumber(*scoreText, score);
    daysText->SetText("玩了 " + std::to_string(PlayerData::Day()) + "/" +
                      std::to_string(PlayerData::DayMax()) + " 天");
    FitText::SetNumber(*cashText, PlayerData::Money(), "¥");
    FitText::SetNumber(*goodsText, goods, "¥");
    FitText::SetNumber(*debtText, PlayerData::Debt(), "¥");
    placeText->SetText("这个分数能排排行榜第 " +
                       std::to_string(ActorSystem::PlaceFor(
                           score, static_cast<Model::RulesetKind>(PlayerData::Game().Kind))) +
                       " 名");
}

// Why the game ended and how it went: read from the game's story, so a game continued
// onto this screen tells the same.
void PanelOver::ShowStory()
{
    if (!Util::AllBound(PanelPath(), {reasonText, bestTradeText, interestText, worthChart})) return;
    const Model::Ledger& story = GameInProgress::Story();
    reasonText->SetText(ResultsText::Reason(story.End));
    bestTradeText->SetText(ResultsText::BestTrade(story));
    interestText->SetText(ResultsText::Interest(story));
    worthChart->SetValues(ResultsText::Series(story));
    scoreText->color = engine::ParseColor(ResultsText::ScoreColor(PlayerData::Score()));
}

// Sharing goes where the platform has somewhere to put a text (a phone's share sheet,
// the clipboard); elsewhere the button is not offered and OK takes its row.
void PanelOver::ShowShare()
{
    const bool can =
        engine::Engine::HasCurrent() && engine::Engine::Current().GetBackend().CanShare();
    share->Object().SetActive(can);
    if (can) {
        share->OnClick().AddListener([] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            engine::Engine::Current().GetBackend().Share(ShareText());
        });
        return;
    }
    if (auto* rect = ok->Object().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
        rect->SetSizeDelta({FullRowInset, rect->SizeDelta().y});
    }
}

std::string PanelOver::ShareText()
{
    const int32_t score = PlayerData::Score();
    return "我在《四十天》里得了 " + std::to_string(score) + " 分，能排排行榜第 " +
           std::to_string(ActorSystem::PlaceFor(score)) + " 名。";
}

void PanelOver::OnClose() {}

// Each stored score counts once, in the same write that stores it.
void PanelOver::Count(int32_t score)
{
    // A value this did not write (or none) starts the count afresh.
    std::string text;
    static_cast<void>(Data::TryGet(StatisticsKey, text));
    Model::Statistics stats = Model::Statistics::FromText(text).value_or(Model::Statistics{});
    stats.Add(PlayerData::Game().Kind, score);
    Data::Set(StatisticsKey, stats.Text());
}

namespace {

// A name of spaces alone (ASCII or the ideographic space) would be a nameless row.
bool IsBlank(std::string_view name)
{
    constexpr std::string_view ideographicSpace = "\u3000";
    while (!name.empty()) {
        if (name.front() == ' ' || name.front() == '\t')
            name.remove_prefix(1);
        else if (name.starts_with(ideographicSpace))
            name.remove_prefix(ideographicSpace.size());
        else
            return false;
    }
    return true;
}

} // namespace

// The score is read now: the model keeps the finished game until the next one starts.
// The kept game leaves the store in the same frame, hence the same write, as the score
// arrives: a crash can neither lose the score nor let it be entered twice.
void PanelOver::OnOK()
{
    if (IsBlank(nameInput->GetText())) {
        // The hint takes the place of the placeholder, so the field says what it needs.
        nameInput->SetText("");
        nameInput->placeholder = BlankNameHint;
        AudioSystem::PlaySound(Sound::SwitchOff());
        return;
    }
    AudioSystem::PlaySound(Sound::SwitchOn());
    auto actor = std::make_shared<Actor>();
    actor->Name = nameInput->GetText();
    actor->Score = PlayerData::Score();
    actor->Kind = PlayerData::Game().Kind;
    ActorSystem::Save(actor);
    Count(actor->Score);
    if (engine::Engine::HasCurrent()) engine::Engine::Current().GetBackend().KeepStoredData();
    // Queued in the same write as the score: the finished game is still the model's.
    const std::string board = OnlineSystem::Submit(PlayerData::Game(), actor->Name);
    GameInProgress::End();
    Util::OpenUI<PanelTitle>(EmptyArgs);
    Util::OpenUI<PanelRank>({std::any(actor)});
    // Over the device's board, the global one the game went to, with its place once the
    // server has it.
    if (!board.empty()) Util::OpenUI<PanelBoard>({std::any(board)});
    UISystem::CloseUIPanel(PanelPath());
}
