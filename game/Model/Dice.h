#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Model {

// The stream the day's prices and events are drawn from: xorshift128+, drawn the way the
// engine's own generator draws, so a game seeded alike rolls alike wherever it is played.
class Dice {
public:
    using State = std::array<uint64_t, 2>;

    Dice() { Seed(0); }
    explicit Dice(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed);
    // A float from 0 to 1, both ends included; a forced value first, if one is queued.
    float Value()
    {
        if (!forced.empty()) {
            const float value = forced.front();
            forced.erase(forced.begin());
            return value;
        }
        return static_cast<float>(Next() >> 8) / 16777215.0f;
    }
    // For tests that reach every branch of an event on purpose: the next Value() calls
    // give these, in order, and draw nothing. No part of the state, saved or compared.
    void ForceValue(float value) { forced.push_back(value); }
    // An integer from min to max - 1; min itself when max <= min.
    int32_t Range(int32_t min, int32_t max)
    {
        if (max <= min) return min;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        const uint64_t draw = (static_cast<uint64_t>(Next()) * span) >> 32;
        return static_cast<int32_t>(min + static_cast<int64_t>(draw));
    }

    const State& GetState() const { return state; }
    // An all-zero state would draw zeros for ever; it is refused (false, nothing changed).
    [[nodiscard]] bool SetState(const State& value);

    bool operator==(const Dice& other) const { return state == other.state; }

private:
    uint32_t Next()
    {
        uint64_t s1 = state[0];
        const uint64_t s0 = state[1];
        state[0] = s0;
        s1 ^= s1 << 23;
        state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
        return static_cast<uint32_t>((state[1] + s0) >> 32);
    }

    State state{};
    std::vector<float> forced;
};

} // namespace Model
