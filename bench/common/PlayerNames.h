#pragma once

// Names as players type them on the game-over screen, for benchmarks that need a board of
// them: Chinese names (a surname and one or two given characters, by how often each is
// met), the nicknames Chinese players use (小 or 阿 before a character, a doubled
// character), and Latin names (a first name, with or without a surname or its initial,
// sometimes as a lower-case handle with a year). The same seed gives the same names.

#include <cstdint>
#include <random>
#include <string>

namespace bench {

class PlayerNames {
public:
    explicit PlayerNames(uint64_t seed) : random(seed) {}

    std::string Next();

private:
    std::string Chinese();
    std::string ChineseNickname();
    std::string Latin();
    size_t Below(size_t count);

    std::mt19937_64 random;
};

} // namespace bench
