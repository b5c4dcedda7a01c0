#pragma once

#include "synth/StereoBuffer.h"

#include <cstddef>
#include <vector>

namespace synth {

// A plate-like stereo reverb: eight damped feedback combs per side in parallel, then four
// allpasses in series. The right side's delays are a little longer than the left's, which
// decorrelates the two and gives the wide, spacey tail.
class Reverb {
public:
    struct Settings {
        float Feedback = 0.9f; // comb feedback: longer tails as it nears 1
        float Damping = 0.3f;  // how fast the highs die relative to the lows
        float InputGain = 0.015f;
    };

    explicit Reverb(Settings settings);

    // Adds the wet signal of `input` to `output`; both must have the same length.
    void Process(const StereoBuffer& input, StereoBuffer& output);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float filtered = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
    };

    static Side MakeSide(int spread);
    float Run(Side& side, float input) const;

    Settings settings;
    Side left;
    Side right;
};

} // namespace synth
