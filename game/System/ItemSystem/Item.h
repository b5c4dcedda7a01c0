#pragma once

#include "Gen/ItemConfig.h"

#include <cstdint>
#include <string>

// One good of the market and the player's holding of it. Goods are shared by reference
// between the market and the screens and compare by identity.
class Item {
public:
    Item() = default;
    explicit Item(const cfg::ItemConfig& config)
        : Id(config.Id), Name(config.Name), BasePrice(config.Price), AddPrice(config.AddPrice),
          IsIllegal(config.IsIllegal)
    {
    }

    int32_t Id = 0;
    std::string Name;
    int32_t BasePrice = 0;
    int32_t AddPrice = 0;
    bool IsIllegal = false;
    int32_t Price = 0;
    int32_t Cost = 0;
    int32_t Num = 0;
    bool Sellable = false;
};
