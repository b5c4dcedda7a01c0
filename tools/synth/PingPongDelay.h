#pragma once

#include "synth/StereoBuffer.h"

#include <cstdint>

namespace synth {

// Echoes that bounce left, right, left..., each repeat a little darker than the last,
// like a tape echo; it places plucks and bells in a wide space without smearing them.
class PingPongDelay {
public:
    struct Settings {
        int64_t DelayFrames = 22050;
        float Feedback = 0.45f;
        float Mix = 0.35f;
        double ToneHz = 3500.0; // low-pass inside the feedback loop
    };

    explicit PingPongDelay(Settings settings) : settings(settings) {}

    // Adds the echoes of `input` to `output`; both must have the same length.
    void Process(const StereoBuffer& input, StereoBuffer& output) const;

private:
    Settings settings;
};

} // namespace synth
