#pragma once

#include <cstdint>

// The lowest and highest price the player has seen one good at in a kept game.
class SavedPriceRange {
public:
    int32_t Id = 0;
    int32_t Low = 0;
    int32_t High = 0;
};
