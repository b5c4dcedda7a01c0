#pragma once

#include <cmath>
#include <cstdint>

namespace synth {

// One note of a score, placed in frames of the buffer it is rendered into.
struct Note {
    int64_t Start = 0;
    int64_t Length = 0; // until the release begins
    double Midi = 60.0;
    float Velocity = 1.0f;
    float Pan = 0.0f;
    uint32_t Seed = 1; // the same seed gives the same random phases on every repetition

    double Hz() const { return 440.0 * std::pow(2.0, (Midi - 69.0) / 12.0); }
};

} // namespace synth
