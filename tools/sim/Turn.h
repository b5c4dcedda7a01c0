#pragma once

#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <cstdint>
#include <string>
#include <vector>

// One day of play as a bot sees it: what the main screen shows, and the moves its buttons
// and dialogs allow, held to the same limits (a purchase within cash and free space, a
// sale within the units held and only of goods traded today, a repayment within cash and
// debt). Every move goes through the game's rules; one that ends the game (the arrest
// notice) ends it at once.
class Turn {
public:
    using Goods = std::vector<const Model::Good*>;

    // One turn for every day of every game of `game`, so that its lists keep their room.
    Turn(Model::Game& game, const Model::Ruleset& rules) : game(game), rules(rules) {}

    // A new day, after the day step that queued `day`'s reports.
    void Begin(const std::vector<Model::Report>& day);

    // What the screen shows
    int32_t Day() const { return game.Day; }
    int32_t DayMax() const { return game.DayMax; }
    int32_t DaysLeft() const { return DayMax() - Day(); }
    int32_t Money() const { return game.Money; }
    int32_t Debt() const { return game.Debt; }
    int32_t HP() const { return game.HP; }
    int32_t Reputation() const { return game.Reputation; }
    int32_t IllegalCost() const { return game.IllegalCost; }
    int32_t FreeSpace() const;
    int32_t CargoNum() const;
    const Model::Ruleset& Ruleset() const { return rules; }
    // The place on the line of the station the player is at.
    int32_t StationIndex() const;
    int32_t RentalPrice() const;
    int32_t HospitalPrice() const;
    // Today's market; the cargo as it is now (the list is the turn's own, made again by
    // the next call).
    const Goods& Market() const { return market; }
    const Goods& Cargo();
    // The day's event reports, in the order they were shown.
    const std::vector<std::string>& Reports() const { return reports; }
    // The most units of `good` a purchase may take now.
    int32_t Affordable(const Model::Good& good) const;

    // Moves; each returns what it achieved (units, yuan, or whether it happened).
    int32_t Buy(const Model::Good& good, int32_t units);
    int32_t Sell(const Model::Good& good, int32_t units);
    int32_t Repay(int32_t amount);
    bool Heal();
    bool Rent();
    // Under the harder rules: a loan, within what the bank lends (MostLent).
    int32_t Borrow(int32_t amount);
    int32_t MostLent() const;
    bool Over() const { return game.Over; }

private:
    Model::Game& game;
    const Model::Ruleset& rules;
    std::vector<std::string> reports;
    Goods market;
    Goods cargo;
};
