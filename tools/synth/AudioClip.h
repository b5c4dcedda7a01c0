#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// One rendered clip: interleaved samples in [-1, 1] at the game's single sample rate.
struct AudioClip {
    static constexpr int SampleRate = 44100;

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
