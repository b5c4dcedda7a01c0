#pragma once

#include "Model/Twister.h"

#include <cstdint>
#include <string>

namespace Model {

// The stream that chooses among goods: which are traded today and which one a price event
// hits. A Mersenne twister, seeded and drawn as the game's own generator is (the seed mixed,
// then a standard seed sequence of its halves), kept apart
// from the Dice so the count of draws of each stays meaningful on its own.
class Picks {
public:
    Picks() { Seed(0); }

    // `seed` is mixed so that this stream never mirrors a Dice seeded with the same number.
    void Seed(uint64_t seed);
    // An integer from 0 to n - 1; 0 for n = 0. Exactly one number is drawn.
    int32_t Below(int32_t n)
    {
        return static_cast<int32_t>((static_cast<uint64_t>(twister()) * static_cast<uint32_t>(n)) >>
                                    32);
    }
    // The generator's text form (the standard library's), as a kept game stores it.
    std::string Text() const;
    // False, with nothing changed, when `text` is not a whole state.
    bool SetText(const std::string& text);
    Model::Twister& Engine() { return twister; }

    bool operator==(const Picks&) const = default;

private:
    Model::Twister twister;
};

} // namespace Model
