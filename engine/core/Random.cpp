/*
 * A seeded pseudo-random generator: one 64-bit seed is expanded into two state words, and each
 * draw advances them and is scaled to a float or to an integer range. Queued forced results are
 * handed out first, in the order they were queued, and leave the state as it was. The static calls
 * use the generator of the current Engine.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

Random::Random(uint64_t seed)
{
    Seed(seed);
}

void Random::Seed(uint64_t seed)
{
    // SplitMix advances `seed` by reference, so the two words differ and cannot both be 0,
    // whatever the seed.
    state[0] = SplitMix(seed);
    state[1] = SplitMix(seed);
}

// xorshift128+, upper 32 bits: fast and plenty for a game's dice.
uint32_t Random::Next()
{
    uint64_t s1 = state[0];
    const uint64_t s0 = state[1];
    state[0] = s0;
    s1 ^= s1 << 23;
    state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state[1] + s0) >> 32);
}

float Random::NextValue()
{
    if (!forcedValues.empty()) {
        const float v = forcedValues.front();
        forcedValues.pop_front();
        return v;
    }
    // 24 bits over 2^24 - 1 steps, so that both 0 and 1 are reachable exactly.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

int32_t Random::NextRange(int32_t min, int32_t max)
{
    // A forced number is returned as it is, without a check against min and max.
    if (!forcedRanges.empty()) {
        const int32_t v = forcedRanges.front();
        forcedRanges.pop_front();
        return v;
    }
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales 32 random bits by the span and keeps the high half: for 1 to 7 the span is 6, and a
    // Next() of 0x80000000 draws 3, giving 4.
    const uint64_t draw = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int32_t>(min + static_cast<int64_t>(draw));
}

uint64_t Random::VaryingSeed()
{
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(ticks);
}

float Random::Value()
{
    return Engine::Current().GetRandom().NextValue();
}
int32_t Random::Range(int32_t min, int32_t max)
{
    return Engine::Current().GetRandom().NextRange(min, max);
}

} // namespace engine
