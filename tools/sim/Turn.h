#pragma once

#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One day of play as a bot sees it: what the main screen shows, and the moves its buttons
// and dialogs allow, held to the same limits (a purchase within cash and free space, a
// sale within the units held and only of goods traded today, a repayment within cash and
// debt). Every dialog a move opens is answered with OK, so a move that ends the game
// (the arrest notice) ends it at once.
class Turn {
public:
    using Goods = std::vector<std::shared_ptr<Item>>;

    explicit Turn(std::vector<std::string> reports) : reports(std::move(reports)) {}

    // What the screen shows
    static int32_t Day();
    static int32_t DayMax();
    static int32_t DaysLeft() { return DayMax() - Day(); }
    static int32_t Money();
    static int32_t Debt();
    static int32_t HP();
    static int32_t Reputation();
    static int32_t IllegalCost();
    static int32_t FreeSpace();
    static int32_t RentalPrice();
    static int32_t HospitalPrice();
    static Goods Market();
    static Goods Cargo();
    // The day's event reports, in the order they were shown.
    const std::vector<std::string>& Reports() const { return reports; }
    // The most units of `item` a purchase may take now.
    static int32_t Affordable(const Item& item);

    // Moves; each returns what it achieved (units, yuan, or whether it happened).
    int32_t Buy(Item& item, int32_t units);
    int32_t Sell(Item& item, int32_t units);
    int32_t Repay(int32_t amount);
    bool Heal();
    bool Rent();
    bool Over() const { return over; }

private:
    void Settle();

    std::vector<std::string> reports;
    bool over = false;
};
