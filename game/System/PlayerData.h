#pragma once

#include "System/BaseSystem.h"

#include "Gen/Tables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Everything the player owns and every number of the economy, and the configuration
// tables for the whole run. Health, reputation and cash live on the instance; the rest is
// static.
class PlayerData : public BaseSystem<PlayerData> {
public:
    // Data
    static inline int32_t Debt = 0;
    static inline float MoneyRate = 0; // percent a day
    static inline float DebtRate = 0;  // percent a day
    static inline int32_t Day = 0;
    static inline int32_t DayMax = 0;
    static inline int32_t CargoNumMax = 0;
    static inline int32_t CargoPriceMult = 0;
    static inline int32_t HospitalPriceMult = 0;

    // Properties
    static const cfg::Tables& Table() { return *table; }
    static void SetTable(std::shared_ptr<const cfg::Tables> value) { table = std::move(value); }
    // A run starts at full health; the hospital heals back to it and prices what is missing.
    static constexpr int32_t FullHP = 100;
    static int32_t HP() { return Ins->hp; }
    // Stores the value as it is; 0 or below asks for the illness notice.
    static void SetHP(int32_t value);
    // A continued game puts its numbers back before the main screen is up; its notices
    // are asked for again from there (GameInProgress::ShowUnread).
    static void SetHPWithoutNotice(int32_t value) { Ins->hp = value; }
    static int32_t Reputation() { return Ins->reputation; }
    // Stores the value as it is; 0 or below asks for the arrest notice.
    static void SetReputation(int32_t value);
    static void SetReputationWithoutNotice(int32_t value) { Ins->reputation = value; }
    static int32_t Money() { return Ins->money; }
    // Cash never goes below 0: a negative value is stored as 0.
    static void SetMoney(int32_t value) { Ins->money = value < 0 ? 0 : value; }
    // Cash minus debt plus the stock at cost, times ScoreMult; saturated to the int range.
    static int32_t Score();
    static float ScoreMult() { return scoreMult; }
    static void SetScoreMult(float value) { scoreMult = value; }
    static int32_t CargoNum();
    static int32_t CargoPrice();
    static int32_t HospitalPrice();
    static int32_t IllegalCost() { return illegalCost; }
    static void SetIllegalCost(int32_t value) { illegalCost = value; }

    // Operations
    static void Init();
    static void NextDay();
    // One day's interest on `amount` at `rate` percent, as the day step adds it.
    static int32_t Interest(float rate, int32_t amount);
    // The daily rates a game starts with, in percent.
    static constexpr float StartMoneyRate = 2.0f;
    static constexpr float StartDebtRate = 10.0f;
    // The rest of a new game's numbers that are not taken from the tables.
    static constexpr int32_t StartReputation = 100;
    static constexpr float StartScoreMult = 1.0f;
    static constexpr int32_t StartHospitalPriceMult = 3500;
    static constexpr int32_t StartDayMax = 40;
    static constexpr int32_t StartCargoNumMax = 100;
    static constexpr int32_t StartCargoPriceMult = 1000;
    static constexpr int32_t StartIllegalCost = 10;
    static void AddDeposit(int32_t addDeposit);
    static void AddDebt(int32_t addDebt);

    // Why the tables could not be loaded, set by the creation hook; the application checks
    // it before the first frame and stops, since the game cannot run on part of its tables.
    static const std::optional<std::string>& LoadFailure() { return loadFailure; }

    void Awake() override;

private:
    static cfg::ByteBuf LoadTable(const std::string& file);

    static inline std::shared_ptr<const cfg::Tables> table;
    static inline float scoreMult = 0;
    static inline int32_t illegalCost = 0;
    static inline std::optional<std::string> loadFailure;

    int32_t hp = 0;
    int32_t reputation = 0;
    int32_t money = 0;
};
