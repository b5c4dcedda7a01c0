#pragma once

#include <cstdint>

namespace Model {

// What a stranger offers the player under the harder rules, after the day's events; the
// player takes it or turns it down (Action::Answer) before the next journey.
enum class OfferKind : int32_t {
    NONE,
    DEALER, // OfferUnits of OfferGood, not traded today, at OfferPrice each (below its band's middle)
    TIP,    // for OfferPrice, a share in a ring that drives OfferGood up tomorrow
    BRIBE,  // for OfferPrice, the police forget the contraband sold so far
};

inline constexpr int32_t OfferKindCount = static_cast<int32_t>(OfferKind::BRIBE) + 1;

} // namespace Model
