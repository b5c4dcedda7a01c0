#pragma once

#include "System/GameInProgress/SavedGood.h"
#include "System/GameInProgress/SavedJournalEntry.h"
#include "System/GameInProgress/SavedPriceRange.h"
#include "System/GameInProgress/SavedReport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using SavedGoodList = std::vector<std::shared_ptr<SavedGood>>;
using SavedReportList = std::vector<std::shared_ptr<SavedReport>>;
using SavedPriceRangeList = std::vector<std::shared_ptr<SavedPriceRange>>;
using SavedJournal = std::vector<std::shared_ptr<SavedJournalEntry>>;

// The whole state of a game in progress as the save store keeps it under "SaveGame":
// enough to go on exactly where the player stopped, the random generators included, so a
// continued game rolls the same prices and events as one never interrupted.
class SavedGame {
public:
    int32_t Day = 0;
    int32_t DayMax = 0;
    int32_t HP = 0;
    int32_t Reputation = 0;
    int32_t Money = 0;
    int32_t Debt = 0;
    float MoneyRate = 0;
    float DebtRate = 0;
    float ScoreMult = 0;
    int32_t CargoNumMax = 0;
    int32_t CargoPriceMult = 0;
    int32_t HospitalPriceMult = 0;
    int32_t IllegalCost = 0;
    // Every good of the game in goods-table order: today's market and the cargo.
    std::shared_ptr<SavedGoodList> Goods = std::make_shared<SavedGoodList>();
    // Oldest first; the one on screen when the game was kept comes first.
    std::shared_ptr<SavedReportList> Reports = std::make_shared<SavedReportList>();
    // The prices seen so far, by good, and the journal, oldest first.
    std::shared_ptr<SavedPriceRangeList> Seen = std::make_shared<SavedPriceRangeList>();
    std::shared_ptr<SavedJournal> Journal = std::make_shared<SavedJournal>();
    // The name of the station toggle that is on; empty for the resource's own choice.
    std::string Station;
    // The game has ended and waits on the game-over screen for the player's name.
    bool Over = false;
    // The game's generator and the engine's, in their own text forms.
    std::string Rand;
    std::string EngineRand;
};
