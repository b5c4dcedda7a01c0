#pragma once

#include "System/BaseSystem.h"
#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <string>

// What the screens do to the game: start it, advance it a day, end it, and the player's
// actions at the market, the bank, the hospital and the rental agency. Every action
// reports through fly texts or confirm dialogs and fires the events the main screen
// redraws on.
class Player : public BaseSystem<Player> {
public:
    static void Init();
    static void NextDay();
    static void GameOver();
    // `num` of 1 or more buys; below 0 sells -num units; 0 does nothing.
    static void Trade(Item& item, int32_t num);
    // The reputation a sale of `item` leaves: contraband costs the penalty per sale.
    static int32_t ReputationAfterSale(const Item& item);
    static void Bank(int32_t num);
    static void Hospital();
    static void Rental();
    static void InternetCafe();
    // "赚 ¥N", "亏 ¥N" or "不赚不亏": a sale's gain as the journal and the row say it.
    static std::string GainWords(int32_t gain);

    void Awake() override;
    void Start() override;

private:
    static void Buy(Item& item, int32_t num);
    // Returns what the sale made over what the units cost.
    static int32_t Sell(Item& item, int32_t sold);
    static void Note(const Item& item, int32_t num, int32_t moneyBefore, int32_t gain);
    static void Treat();
    static void Rent();
};
