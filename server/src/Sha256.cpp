/*
 * Hashes bytes with libcrypto's one-shot digest call; the hex form is built from the raw one, so
 * either throws if libcrypto fails.
 */
#include "Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Server {

std::string Sha256::Of(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string Sha256::Hex(std::string_view bytes)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : Of(bytes)) {
        // High half first: byte 0x3a becomes 3, then a.
        hex += Digits[c >> 4];
        hex += Digits[c & 15];
    }
    return hex;
}

} // namespace Server
