#pragma once

#include <cstdint>
#include <string>

// The day card's words for a night's interest: what the debt cost and the cash brought.
class DayCardText {
public:
    static std::string Night(int32_t paid, int32_t earned);
};
