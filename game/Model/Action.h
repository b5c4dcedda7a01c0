/*
 * Packs a player's move into one flat record, with factories that fill in the operands a kind uses
 * and leave the rest zero or empty.
 */
#pragma once

#include "Model/ActionKind.h"

#include <cstdint>
#include <string>

namespace Model {

// One thing the player did, as data: a game is its seed and the list of these.
struct Action {
    int32_t Kind = 0;
    int32_t Good = 0;
    // A count of goods for Buy and Sell, but a sum of money for Repay and Borrow.
    int32_t Units = 0;
    std::string Station;

    static Action Travel(std::string station = {})
    {
        return {static_cast<int32_t>(ActionKind::TRAVEL), 0, 0, std::move(station)};
    }
    static Action Buy(int32_t good, int32_t units)
    {
        return {static_cast<int32_t>(ActionKind::BUY), good, units, {}};
    }
    static Action Sell(int32_t good, int32_t units)
    {
        return {static_cast<int32_t>(ActionKind::SELL), good, units, {}};
    }
    static Action Repay(int32_t amount)
    {
        return {static_cast<int32_t>(ActionKind::REPAY), 0, amount, {}};
    }
    static Action Borrow(int32_t amount)
    {
        return {static_cast<int32_t>(ActionKind::BORROW), 0, amount, {}};
    }
    static Action Of(ActionKind kind) { return {static_cast<int32_t>(kind), 0, 0, {}}; }
    // A plain cast: a Kind outside the enum comes back as it is, not refused.
    ActionKind KindOf() const { return static_cast<ActionKind>(Kind); }

    bool operator==(const Action&) const = default;
};

} // namespace Model
