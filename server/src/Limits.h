#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Server {

// What one request may carry and how often one player or address may submit.
struct Limits {
    size_t bodyBytes = 256 * 1024;
    size_t actions = 4000;
    // In characters (code points), as the device's name field takes them.
    size_t nameChars = 16;
    int64_t perPlayerPerMinute = 30;
    int64_t perAddressPerMinute = 120;
    // The load balancers in front: only a request from one of these has its client's
    // address taken from X-Forwarded-For; anyone else could write any address there.
    std::vector<std::string> trustedProxies;
};

} // namespace Server
