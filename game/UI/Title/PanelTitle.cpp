/*
 * Runs the title screen: it wires the buttons to the screens they open, sums up the kept game and
 * switches the ruleset for the next one. Rank, statistics, options and the like open without
 * closing the title, while continuing or starting a game closes it first. A new game goes by way
 * of the story screen, with a confirmation before a kept game is dropped. Continuing restores the
 * kept game and then picks the main or the game-over screen by its state.
 */
#include "UI/Title/PanelTitle.h"

#include "Define/Music.h"
#include "Define/Sound.h"
#include "Model/HardRules.h"
#include "Model/Int32Math.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/DeviceSystem/DeviceSystem.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/RulesetChoice.h"
#include "UI/Config/PanelConfig.h"
#include "UI/Main/PanelMain.h"
#include "UI/Online/PanelBoard.h"
#include "UI/Over/PanelOver.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Stats/PanelStats.h"
#include "UI/Story/PanelStory.h"
#include "UI/Test/PanelTest.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>

ENGINE_REGISTER_COMPONENT(PanelTitle, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelTitle::Bindings()
{
    return {
        BindUIAttribute::Field("ContinueButton", continueGame),
        BindUIAttribute::Field("ContinueSummary", continueSummary),
        BindUIAttribute::Field("NewGameButton", newGame),
        BindUIAttribute::Field("DailyButton", daily),
        BindUIAttribute::Field("RankButton", rank),
        BindUIAttribute::Field("StatsButton", stats),
        BindUIAttribute::Field("OptionsButton", options),
        BindUIAttribute::Field("ExitButton", exit),
        BindUIAttribute::Field("TestButton", test),
        BindUIAttribute::Field("RulesetButton", ruleset),
    };
}

void PanelTitle::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(),
                        {continueGame, continueSummary, newGame, daily, rank, options, exit, test}))
        return;
    AudioSystem::PlayMusic(Music::Title());
    // Decided once per opening; afterwards the button changes only when OnContinue finds nothing
    // to restore.
    continueGame->Object().SetActive(GameInProgress::Exists());
    continueSummary->SetText(KeptSummary());
    continueGame->OnClick().AddListener([this] { OnContinue(); });
    newGame->OnClick().AddListener([this] { OnNewGame(); });
    daily->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelBoard>(EmptyArgs);
    });
    rank->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelRank>(EmptyArgs);
    });
    // Not in the check above, so a title without this button still works in full.
    if (stats)
        stats->OnClick().AddListener([] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            Util::OpenUI<PanelStats>(EmptyArgs);
        });
    options->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelConfig>(EmptyArgs);
    });
    exit->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        engine::Application::Quit();
    });
    // Registered either way: a hidden button cannot be pressed.
    test->Object().SetActive(DeviceSystem::Test);
    test->OnClick().AddListener([] { Util::OpenUI<PanelTest>(EmptyArgs); });
    // Checked after the other buttons are wired, so a missing switch costs only the switch.
    if (!Util::AllBound(PanelPath(), {ruleset})) return;
    ShowRuleset();
    ruleset->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        // Choosing the other of the current choice makes each press a toggle. The label is
        // rewritten afterwards, because ShowRuleset reads the choice back.
        RulesetChoice::Choose(RulesetChoice::Other(RulesetChoice::Chosen()));
        ShowRuleset();
    });
}

void PanelTitle::ShowRuleset()
{
    // The label is looked up by name under the button; without it the switch still works and only
    // its words stay as they were.
    engine::GameObject* label = Util::FindName(&ruleset->Object(), "Label");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText(RulesetLabel(RulesetChoice::Chosen()));
}

std::string PanelTitle::RulesetLabel(Model::RulesetKind kind)
{
    return "玩法：" + std::string(RulesetChoice::Name(kind)) + "（点按换成" +
           std::string(RulesetChoice::Name(RulesetChoice::Other(kind))) + "）";
}

void PanelTitle::OnClose() {}

// Net worth as the game-over card counts it: cash less debt, goods at what they cost (under
// the harder rules at what the market would pay, as its score counts them); a game of the
// harder rules says so.
std::string PanelTitle::KeptSummary()
{
    // Only peeks at the kept game, as this runs just to write the summary; Restore is left to
    // OnContinue.
    const auto game = GameInProgress::Peek();
    if (!game) return "";
    const bool hard = game->Kind == static_cast<int32_t>(Model::RulesetKind::HARD);
    // Cash 2000, debt 5500 and ten goods bought at 100 each give 2000 - 5500 + 1000 = -2500, shown
    // as "−¥2500".
    int32_t worth = WrapSub(game->Money, game->Debt);
    // The resale percentage picks how goods are valued, not the kind, which only adds the word in
    // front.
    if (game->ResalePercent > 0)
        worth = WrapAdd(worth, Model::HardRules::StockValue(*game));
    else
        for (const auto& good : *game->Goods)
            worth = WrapAdd(worth, WrapMul(good.Cost, good.Num));
    // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::string money = worth < 0 ? "−¥" + std::to_string(-static_cast<int64_t>(worth))
                                        : "¥" + std::to_string(worth);
    return std::string(hard ? "进阶　" : "") + "第" + std::to_string(game->Day) + "/" +
           std::to_string(game->DayMax) + "天　净资产 " + money;
}

// A game in progress is given up only when the player says so; cancel keeps it.
void PanelTitle::OnNewGame()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    if (!GameInProgress::Exists()) {
        StartNewGame();
        return;
    }
    // The title stays open behind the question, so cancel has nothing to undo. On yes the kept
    // game is ended before the story opens; otherwise going back from the story would still offer
    // it.
    Util::OpenPanelConfirm(
        "新的开始", "当前这一局还没结束，要放弃它重新开始吗？",
        [this] {
            GameInProgress::End();
            StartNewGame();
        },
        [] {});
}

void PanelTitle::StartNewGame()
{
    // No game is begun here: the story's own start button does that, and its close button leads
    // back to the title.
    UISystem::CloseUIPanel(PanelPath());
    Util::OpenUI<PanelStory>(EmptyArgs);
}

// A game that ended before its score was stored goes back to the game-over screen.
void PanelTitle::OnContinue()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    // A game that cannot be restored leaves the player on the title, with the button hidden so
    // that it is not offered again.
    if (!GameInProgress::Restore()) {
        continueGame->Object().SetActive(false);
        return;
    }
    UISystem::CloseUIPanel(PanelPath());
    // Asked only after Restore has succeeded, so the answer is about the game just brought back.
    // The main screen gets a Continued argument, where a new game opens it with none.
    if (GameInProgress::Over())
        Util::OpenUI<PanelOver>(EmptyArgs);
    else
        Util::OpenUI<PanelMain>(::Args{PanelMain::Continued{}});
}
