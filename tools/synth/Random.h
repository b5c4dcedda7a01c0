#pragma once

#include <cstdint>

namespace synth {

// A small fixed generator (xorshift32) so that every noise and every random phase comes
// out the same on every run and every standard library.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 8) / 16777216.0; }
    // Uniform in [-1, 1).
    double Signed() { return Unit() * 2.0 - 1.0; }

    // Mixes two numbers into a seed, so a note's random phases depend only on which note
    // it is and not on how many random numbers were drawn before it.
    static uint32_t Hash(uint32_t a, uint32_t b)
    {
        uint32_t h = a * 0x85EBCA6Bu ^ (b + 0x7F4A7C15u) * 0xC2B2AE35u;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        return h;
    }

private:
    uint32_t state;
};

} // namespace synth
