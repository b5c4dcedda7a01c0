#pragma once

#include <cmath>

namespace synth {

// Two one-pole sections in series: a soft 12 dB per octave slope with no resonance,
// which keeps pads warm without the whistle a resonant filter would add.
class LowPass {
public:
    void SetCutoff(double hz)
    {
        coefficient = static_cast<float>(1.0 - std::exp(-6.283185307179586 * hz / 44100.0));
    }

    float Process(float input)
    {
        first += coefficient * (input - first);
        second += coefficient * (first - second);
        return second;
    }

private:
    float coefficient = 1.0f;
    float first = 0.0f;
    float second = 0.0f;
};

} // namespace synth
