#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Model {

// The seed of the day's challenge: the same for every player of a ruleset on a date, so a
// client can start the day's game offline and the server can check that a daily entry was
// played from it.
class DailySeed {
public:
    // `date` as YYYY-MM-DD. In 0 .. 2^31-1, so that every client holds it exactly.
    static int64_t Of(std::string_view date, std::string_view ruleset);
    // Days since 1970-01-01 of a YYYY-MM-DD date that exists on the calendar, or nothing.
    static std::optional<int64_t> DayNumber(std::string_view date);
};

} // namespace Model
