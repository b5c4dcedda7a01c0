#pragma once

#include "Model/Good.h"

#include <cstdint>

namespace Model {

// What a trade of `count` units does, worked out before it is made: the trade dialog shows
// it and the trade applies it, so the preview and the deed are one rule. Money wraps as
// 32-bit arithmetic does and the cash never goes below 0.
struct Quote {
    // A purchase of `count` units (isBuy) or a sale, from cash `money` and a warehouse
    // holding `cargoNum` units. Without `marginPaidTwice` a sale pays the plain price.
    static Quote Of(const Good& good, bool isBuy, int32_t count, int32_t money, int32_t cargoNum,
                    bool marginPaidTwice = true);

    int32_t total = 0; // paid for a purchase; received for a sale, bonus included
    int32_t bonus = 0; // a sale at a profit pays the margin again
    int32_t gain = 0;  // a sale's money over what the units cost
    int32_t cashAfter = 0;
    int32_t loadAfter = 0;
    int32_t costAfter = 0; // the average cost of the holding afterwards
    int32_t numAfter = 0;
    int64_t totalCostAfter = 0; // what the units held afterwards cost together
    bool atLoss = false;        // a sale below cost: the plain price, no bonus
};

} // namespace Model
