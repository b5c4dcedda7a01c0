#pragma once

#include "Gen/ItemConfig.h"

#include <algorithm>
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
    // The average purchase cost of the units held, as the screens show it: TotalCost ÷ Num,
    // truncated. It is left as it is when the stock reaches 0.
    int32_t Cost = 0;
    int32_t Num = 0;
    bool Sellable = false;
    // What the units held cost, exactly: the average alone loses up to a unit's worth with
    // every purchase, and selling one unit and buying it back would then pay its margin
    // again and again.
    int64_t TotalCost = 0;

    // Sets the holding: `num` units that cost `totalCost` together.
    void Hold(int32_t num, int64_t totalCost)
    {
        Num = num;
        TotalCost = totalCost;
        if (num > 0)
            Cost = static_cast<int32_t>(std::clamp<int64_t>(totalCost / num, INT32_MIN, INT32_MAX));
    }
};
