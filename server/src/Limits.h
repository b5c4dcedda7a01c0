#pragma once

#include <cstddef>
#include <cstdint>

namespace Server {

// What one request may carry and how often one player or address may submit.
struct Limits {
    size_t bodyBytes = 256 * 1024;
    size_t actions = 4000;
    // In characters (code points), as the device's name field takes them.
    size_t nameChars = 16;
    int64_t perPlayerPerMinute = 30;
    int64_t perAddressPerMinute = 120;
};

} // namespace Server
