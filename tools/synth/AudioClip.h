#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// One rendered clip: interleaved samples in [-1, 1] at the game's single sample rate.
struct AudioClip {
    static constexpr int SampleRate = 44100;

    // The whole number of frames closest to a duration.
    static int64_t FramesIn(double seconds) { return std::llround(seconds * SampleRate); }

    int Channels = 1;
    std::vector<float> Samples;

    std::size_t Frames() const { return Samples.size() / static_cast<std::size_t>(Channels); }
    double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
    float At(std::size_t frame, int channel) const
    {
        return Samples[frame * static_cast<std::size_t>(Channels) +
                       static_cast<std::size_t>(channel)];
    }
};

} // namespace synth
