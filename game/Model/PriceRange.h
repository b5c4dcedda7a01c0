#pragma once

#include <cstdint>

namespace Model {

// The lowest and highest price the player has seen one good at in this game.
struct PriceRange {
    int32_t Id = 0;
    int32_t Low = 0;
    int32_t High = 0;

    bool operator==(const PriceRange&) const = default;
};

} // namespace Model
