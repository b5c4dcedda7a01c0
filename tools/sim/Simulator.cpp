#include "Simulator.h"

#include "Dialogs.h"

#include "System/Data.h"
#include "System/FirstScene.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "UI/FlyText/PanelFlyText.h"
#include "UI/Over/PanelOver.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

// The title screen and the floating texts are of no use to a bot; closing them keeps
// thousands of games from piling up fading texts.
Simulator::Simulator(std::vector<fs::path> resourceRoots) : dataDir("fortydays-sim-")
{
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{dataDir.Path(), std::move(resourceRoots), uint64_t{1}});
    if (const auto failure = FirstScene::Load(*engine))
        throw std::runtime_error("the game cannot start: " + *failure);
    Frame();
    Util::CloseUI<PanelTitle>();
    Util::CloseUI<PanelFlyText>();
    // The game keeps itself in the save store after every step; a bot's thousands of games
    // need none of it, and capturing and syncing it every step made a run 30 times slower.
    Data::Ins->SetEnabled(false);
    Frame();
}

Simulator::~Simulator()
{
    engine->Shutdown();
}

void Simulator::Frame()
{
    engine->Step(1.0 / 60);
}

// The seeds follow the game's --seed: the engine's generator takes the seed and the
// game's own the seed plus one.
GameResult Simulator::Play(Bot& bot, uint64_t seed)
{
    engine->GetRandom().Seed(seed);
    Util::SeedRand(seed + 1);
    Util::CloseUI<PanelOver>();
    Player::Init();
    bot.NewGame();

    GameResult result;
    result.seed = seed;
    for (;;) {
        Player::NextDay();
        std::vector<std::string> reports;
        for (const Dialogs::Shown& shown : Dialogs::AnswerAll())
            reports.push_back(shown.content);
        if (Dialogs::GameIsOver()) break;
        Turn turn(std::move(reports));
        bot.Play(turn);
        if (!result.debtClearedDay && PlayerData::Debt <= 0)
            result.debtClearedDay = PlayerData::Day;
        if (turn.Over()) break;
        Frame();
    }
    result.score = PlayerData::Score();
    result.lastDay = PlayerData::Day;
    if (PlayerData::HP() <= 0)
        result.ending = Ending::HEALTH;
    else if (PlayerData::Reputation() <= 0)
        result.ending = Ending::ARREST;
    Util::CloseUI<PanelOver>();
    Frame();
    return result;
}

std::vector<GameResult> Simulator::PlayMany(Bot& bot, uint64_t firstSeed, int games)
{
    std::vector<GameResult> results;
    results.reserve(static_cast<size_t>(games));
    for (int i = 0; i < games; ++i)
        results.push_back(Play(bot, firstSeed + static_cast<uint64_t>(i)));
    return results;
}
