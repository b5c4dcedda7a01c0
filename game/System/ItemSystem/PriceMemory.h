#pragma once

#include <cstdint>
#include <optional>

// The lowest and highest price the player has seen for each good in this game, so the
// market can say whether today's price is a good one: the game's own record
// (Model::Game::Seen), which each day step adds to. A good not yet seen has no entry.
class PriceMemory {
public:
    struct Range {
        int32_t low = 0;
        int32_t high = 0;
    };

    // The range seen for the good with `id`, or none if it was never seen.
    static std::optional<Range> Get(int32_t id);
};
