#pragma once

#include <cmath>

namespace synth {

// Phase-accumulating oscillator with band-limited steps (polyBLEP), so bright saws and
// squares do not alias into whistles at the top of the spectrum.
class Oscillator {
public:
    // `startPhase` is in turns, from 0 up to but not including 1.
    explicit Oscillator(double startPhase = 0.0) : phase(startPhase) {}

    // Each call returns the value at the current phase and then advances by frequency.
    double Saw(double hz)
    {
        const double dt = hz / SampleRate();
        return Step(hz, 2.0 * phase - 1.0 - Blep(phase, dt));
    }
    double Square(double hz, double duty)
    {
        const double dt = hz / SampleRate();
        double value = phase < duty ? 1.0 : -1.0;
        value += Blep(phase, dt);
        value -= Blep(Wrap(phase + 1.0 - duty), dt);
        return Step(hz, value);
    }
    // A triangle stepped to 16 levels, the way simple sound chips draw it.
    double SteppedTriangle(double hz)
    {
        const double tri = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        return Step(hz, std::round(tri * 7.5 + 7.5) / 7.5 - 1.0);
    }

private:
    static constexpr double SampleRate() { return 44100.0; }
    // Phases stay within one turn of [0, 1), so a subtraction beats a call to floor.
    static double Wrap(double p) { return p >= 1.0 ? p - 1.0 : p; }

    static double Blep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double Step(double hz, double value)
    {
        phase = Wrap(phase + hz / SampleRate());
        return value;
    }

    double phase = 0.0;
};

} // namespace synth
