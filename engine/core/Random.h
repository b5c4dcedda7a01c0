#pragma once

#include <array>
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

    // The generator's whole state, so that a game kept and continued later draws on as if
    // it had never stopped. Numbers queued with Force* are no part of it.
    using State = std::array<uint64_t, 2>;
    State GetState() const { return {state[0], state[1]}; }
    // An all-zero state would draw zeros for ever; it is refused (false, nothing changed).
    [[nodiscard]] bool SetState(const State& value);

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
