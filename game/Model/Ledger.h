#pragma once

#include "Model/EndReason.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Model {

// The story of one game as its results tell it: the net worth each day ended at, what the
// nights' interest cost and brought, the most profitable sale and why the game ended. It
// only records what the rules did; it decides nothing.
struct Ledger {
    struct Sale {
        int32_t Day = 0;
        int32_t Units = 0;
        int32_t Gain = 0;
        std::string Name;
        bool operator==(const Sale&) const = default;
    };

    // Net worth as day 1, 2, … stood when last looked at; index 0 is day 1.
    std::vector<int32_t> Worth;
    int64_t InterestPaid = 0;
    int64_t InterestEarned = 0;
    // The sale with the largest gain; none before the first sale at a profit.
    std::optional<Sale> Best;
    EndReason End = EndReason::NONE;
    // The last night's interest alone, for the day card; not kept, since a continued game
    // shows no day card for the night before it was kept.
    int32_t LastPaid = 0;
    int32_t LastEarned = 0;

    static constexpr int32_t MaxDays = 100000;

    // Net worth on `day` is now `worth`; days skipped over take the last one known.
    void Mark(int32_t day, int32_t worth);
    // A night's interest, paid on the debt and earned on the cash.
    void Night(int32_t paid, int32_t earned);
    void Sold(const Sale& sale);

    // One line of text for the save store, and back; nullopt for text this did not write.
    std::string Text() const;
    static std::optional<Ledger> FromText(std::string_view text);

    // The saved fields only.
    bool operator==(const Ledger& other) const
    {
        return Worth == other.Worth && InterestPaid == other.InterestPaid &&
               InterestEarned == other.InterestEarned && Best == other.Best && End == other.End;
    }
};

} // namespace Model
