#pragma once

#include <string>
#include <string_view>

namespace Server {

// SHA-256 of bytes, through libcrypto.
class Sha256 {
public:
    // The 32 raw bytes of the digest.
    static std::string Of(std::string_view bytes);
    static std::string Hex(std::string_view bytes);
};

} // namespace Server
