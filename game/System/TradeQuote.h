#pragma once

#include "Model/Quote.h"
#include "System/ItemSystem/Item.h"

#include <cstdint>

// What a trade of `count` units would do, worked out before it is made, so the trade
// dialog can show the player the total and what is left afterwards: the model's rule
// (Model::Quote), which the trade itself applies, wrap and the cash floor of 0 included.
struct TradeQuote : Model::Quote {
    // A purchase of `count` units (isBuy) or a sale, from cash `money` and a warehouse
    // holding `cargoNum` units.
    static TradeQuote Of(const Item& item, bool isBuy, int32_t count, int32_t money,
                         int32_t cargoNum);
};
