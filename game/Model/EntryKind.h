#pragma once

#include <cstdint>

namespace Model {

// What a line of the journal records.
enum class EntryKind : int32_t { REPORT, BUY, SELL, BANK, HOSPITAL, RENT, BORROW };

inline constexpr int32_t EntryKindCount = static_cast<int32_t>(EntryKind::BORROW) + 1;

} // namespace Model
