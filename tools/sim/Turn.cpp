/*
 * Gives a bot its readings and moves by forwarding to the game's own state and actions. Readings
 * are taken live, so they can change after each move within a day. A move checks its limits and
 * the over flag before it calls the game; trades, healing and renting then go through Settle,
 * which answers the dialogs and records whether the game has ended.
 */
#include "Turn.h"

#include "Dialogs.h"

#include "System/ItemSystem/ItemSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"

#include <algorithm>

int32_t Turn::Day()
{
    return PlayerData::Day;
}

int32_t Turn::DayMax()
{
    return PlayerData::DayMax;
}

int32_t Turn::Money()
{
    return PlayerData::Money();
}

int32_t Turn::Debt()
{
    return PlayerData::Debt;
}

int32_t Turn::HP()
{
    return PlayerData::HP();
}

int32_t Turn::Reputation()
{
    return PlayerData::Reputation();
}

int32_t Turn::IllegalCost()
{
    return PlayerData::IllegalCost();
}

int32_t Turn::FreeSpace()
{
    // Held at 0 so that an overfull warehouse cannot make Affordable negative.
    return std::max(0, PlayerData::CargoNumMax - PlayerData::CargoNum());
}

int32_t Turn::RentalPrice()
{
    return PlayerData::CargoPrice();
}

int32_t Turn::HospitalPrice()
{
    return PlayerData::HospitalPrice();
}

Turn::Goods Turn::Market()
{
    return ItemSystem::GetSellableItem();
}

Turn::Goods Turn::Cargo()
{
    // A list of its own, so a caller can sell while walking it.
    Goods held;
    for (const auto& item : ItemSystem::Items)
        if (item->Num > 0) held.push_back(item);
    return held;
}

// The main screen's cap: a price of 0 offers nothing, as its dialog would divide by it.
int32_t Turn::Affordable(const Item& item)
{
    if (!item.Sellable || item.Price <= 0) return 0;
    // With 1,000 in cash, a price of 300 and 2 free places, this is min(3, 2) = 2.
    return std::min(PlayerData::Money() / item.Price, FreeSpace());
}

int32_t Turn::Buy(Item& item, int32_t units)
{
    // A negative request survives the min and is refused by the next check; Trade would take it as
    // a sale.
    units = std::min(units, Affordable(item));
    if (over || units < 1) return 0;
    Player::Trade(item, units);
    Settle();
    return units;
}

int32_t Turn::Sell(Item& item, int32_t units)
{
    units = std::min(units, item.Num);
    if (over || !item.Sellable || units < 1) return 0;
    Player::Trade(item, -units);
    Settle();
    return units;
}

int32_t Turn::Repay(int32_t amount)
{
    // With no debt or no cash the minimum is below 1 and nothing is paid.
    amount = std::min({amount, PlayerData::Money(), PlayerData::Debt});
    if (over || amount < 1) return 0;
    Player::Bank(amount);
    return amount;
}

bool Turn::Heal()
{
    if (over || PlayerData::HP() >= 100 || PlayerData::Money() < PlayerData::HospitalPrice())
        return false;
    Player::Hospital();
    Settle();
    return PlayerData::HP() >= 100;
}

bool Turn::Rent()
{
    // Taken before the call, because success is read from the growth in capacity.
    const int32_t before = PlayerData::CargoNumMax;
    if (over || PlayerData::Money() < PlayerData::CargoPrice()) return false;
    Player::Rental();
    Settle();
    return PlayerData::CargoNumMax > before;
}

void Turn::Settle()
{
    Dialogs::AnswerAll();
    // Once set, the flag stays set, even if the game-over screen is closed later.
    over = over || Dialogs::GameIsOver();
}
