#pragma once

#include "Model/Action.h"
#include "Model/Dice.h"
#include "Model/Good.h"
#include "Model/JournalEntry.h"
#include "Model/Picks.h"
#include "Model/PriceRange.h"
#include "Model/Report.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Model {

using GoodList = std::vector<Good>;
using ReportList = std::vector<Report>;
using PriceRangeList = std::vector<PriceRange>;
using Journal = std::vector<JournalEntry>;
using ActionList = std::vector<Action>;

// Everything a game is: the player's numbers, today's market and the cargo, the unread
// reports, the station, the prices seen, the journal, both generators, and the seed and
// actions it was played from. The rules (Rules) are functions on it; the screens read it;
// it is the kept game's saved form (GameSon registers it once). Copying a Game copies the
// whole game: the lists are held by pointer only because the save form holds them so.
struct Game {
    Game() = default;
    Game(const Game& other) { *this = other; }
    Game(Game&&) noexcept = default;
    Game& operator=(const Game& other);
    Game& operator=(Game&&) noexcept = default;

    int64_t Seed = 0;
    int32_t Day = 0;
    int32_t DayMax = 0;
    int32_t HP = 0;
    int32_t Reputation = 0;
    // Never below 0.
    int32_t Money = 0;
    int32_t Debt = 0;
    float MoneyRate = 0; // percent a day
    float DebtRate = 0;
    float ScoreMult = 0;
    int32_t CargoNumMax = 0;
    int32_t CargoPriceMult = 0;
    int32_t HospitalPriceMult = 0;
    int32_t IllegalCost = 0;
    // The ruleset the game is played by (a RulesetKind); a kept game without one is
    // classic.
    int32_t Kind = 0;
    // 0: held goods count at what they cost; otherwise at this percent of today's price.
    int32_t ResalePercent = 0;
    // Below this health the warehouse shrinks; 0: never.
    int32_t WeakHP = 0;
    int32_t ContrabandSales = 0;
    // Every good of the game in catalogue order: today's market and the cargo.
    std::shared_ptr<GoodList> Goods = std::make_shared<GoodList>();
    // Not yet read, oldest first.
    std::shared_ptr<ReportList> Reports = std::make_shared<ReportList>();
    std::shared_ptr<PriceRangeList> Seen = std::make_shared<PriceRangeList>();
    std::shared_ptr<Journal> Entries = std::make_shared<Journal>();
    // What the player did since the seed, in order: replayed, they give this game again.
    std::shared_ptr<ActionList> Actions = std::make_shared<ActionList>();
    // The name of the station the player is at; empty before the first journey.
    std::string Station;
    // The game has ended and waits for the player's name.
    bool Over = false;
    // The generators in their text forms, as the saved form carries them (see
    // GameSon::Store); the rules draw from Events and Choices.
    std::string Rand;
    std::string EngineRand;
    Dice Events;
    Picks Choices;

    // The good with `id`, or null.
    Good* Find(int32_t id);
    const Good* Find(int32_t id) const;

    bool operator==(const Game& other) const;
};

} // namespace Model
