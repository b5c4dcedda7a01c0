#pragma once

#include <cstdint>
#include <string>

namespace Model {

// One good of a game: what the day made of it and what the player holds of it. The
// catalogue half (name, price band, contraband) comes from the ruleset by Id and is not
// part of the saved form.
struct Good {
    int32_t Id = 0;
    int32_t Price = 0;
    // What a unit held cost, on average over all units held.
    int32_t Cost = 0;
    int32_t Num = 0;
    // Traded at today's market.
    bool Sellable = false;

    std::string Name;
    int32_t BasePrice = 0;
    int32_t AddPrice = 0;
    bool IsIllegal = false;

    bool operator==(const Good&) const = default;
};

} // namespace Model
