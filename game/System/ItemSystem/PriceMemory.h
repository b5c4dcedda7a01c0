#pragma once

#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <map>
#include <optional>

// The lowest and highest price the player has seen for each good in this game, so the
// market can say whether today's price is a good one. A good not yet seen has no entry;
// a new game forgets everything. Part of a game's state: a saved game stores Seen().
class PriceMemory {
public:
    struct Range {
        int32_t low = 0;
        int32_t high = 0;
    };

    // The player saw `item` at its current price.
    static void See(const Item& item);
    // The range seen for the good with `id`, or none if it was never seen.
    static std::optional<Range> Get(int32_t id);
    static void Clear() { seen.clear(); }

    // Every range by good id, for saving and restoring a game in progress.
    static const std::map<int32_t, Range>& Seen() { return seen; }
    static void Restore(std::map<int32_t, Range> ranges) { seen = std::move(ranges); }

private:
    static inline std::map<int32_t, Range> seen;
};
