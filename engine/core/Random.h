#pragma once

#include <cstdint>
#include <deque>

namespace engine {

// The engine's shared generator, separate from any generator of the game. Tests queue
// exact results with Force* so that every branch of a draw can be reached on purpose.
class Random {
public:
    explicit Random(uint64_t seed);

    // A float drawn uniformly from 0 to 1, both ends included.
    static float Value();
    // An integer drawn uniformly from min to max - 1; min itself when max <= min.
    static int32_t Range(int32_t min, int32_t max);

    float NextValue();
    int32_t NextRange(int32_t min, int32_t max);
    void Seed(uint64_t seed);

    void ForceValue(float value) { forcedValues.push_back(value); }
    void ForceRange(int32_t value) { forcedRanges.push_back(value); }

    // A seed from a varying source, for runs without --seed.
    static uint64_t VaryingSeed();

private:
    uint32_t Next();

    uint64_t state[2] = {};
    std::deque<float> forcedValues;
    std::deque<int32_t> forcedRanges;
};

} // namespace engine
