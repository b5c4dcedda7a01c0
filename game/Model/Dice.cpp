/*
 * Expands one seed into the two state words, and restores a given state.
 */
#include "Model/Dice.h"

namespace Model {
namespace {

// Advances x through the reference, so Seed's two calls give different words.
uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Dice::Seed(uint64_t seed)
{
    state[0] = SplitMix(seed);
    state[1] = SplitMix(seed);
}

bool Dice::SetState(const State& value)
{
    if (value[0] == 0 && value[1] == 0) return false;
    state = value;
    return true;
}

} // namespace Model
