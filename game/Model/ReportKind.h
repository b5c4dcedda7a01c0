#pragma once

#include <cstdint>

namespace Model {

// The daily events' reports, each one fixed sentence of the tables. The price events name
// the good they hit; the amount is what the event changed (health lost, yuan lost or
// found), 0 where the sentence has none.
enum class ReportKind : int32_t {
    PRICE_GLUT,     // the price ÷ 3
    PRICE_SALE,     // ÷ 2
    PRICE_FASHION,  // × 2
    PRICE_SHORTAGE, // × 5
    PRICE_CRAZE,    // × 10
    HP_VEGETABLES,  // health − 1
    HP_DRINKING,    // − 2
    HP_BEATEN,      // − 5
    DEBT_RATE_UP,   // the debt's daily rate + 0.5 %
    SAVING_RATE_DOWN,
    AMBULANCE,     // debt + 500
    TORN_TROUSERS, // cash − the amount (0: nothing lost)
    FOUND_MONEY,   // cash + 50
    SAVING_RATE_UP,
    DEBT_RATE_DOWN,
    // A report a kept game of an older form carried only as its sentence.
    TEXT,
};

inline constexpr int32_t ReportKindCount = static_cast<int32_t>(ReportKind::TEXT) + 1;

} // namespace Model
