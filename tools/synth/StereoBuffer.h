#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

// Two separate channels that instruments mix into; writes outside the buffer are dropped,
// so a note may start before or ring past the end of what is being rendered.
struct StereoBuffer {
    std::vector<float> Left;
    std::vector<float> Right;

    explicit StereoBuffer(int64_t frames = 0)
        : Left(static_cast<std::size_t>(frames)), Right(static_cast<std::size_t>(frames))
    {
    }

    int64_t Frames() const { return static_cast<int64_t>(Left.size()); }
    bool Contains(int64_t frame) const { return frame >= 0 && frame < Frames(); }

    void Add(int64_t frame, float left, float right)
    {
        if (!Contains(frame)) return;
        Left[static_cast<std::size_t>(frame)] += left;
        Right[static_cast<std::size_t>(frame)] += right;
    }

    // Adds `other`, which must be as long as this buffer, scaled by `gain`.
    void Mix(const StereoBuffer& other, float gain)
    {
        for (std::size_t i = 0; i < Left.size(); ++i) {
            Left[i] += other.Left[i] * gain;
            Right[i] += other.Right[i] * gain;
        }
    }

    // Equal-power pan gains: pan -1 is hard left, +1 hard right, 0 both at -3 dB.
    struct Pan {
        float Left;
        float Right;
        explicit Pan(float pan)
            : Left(std::cos((pan + 1.0f) * 0.25f * 3.14159265f)),
              Right(std::sin((pan + 1.0f) * 0.25f * 3.14159265f))
        {
        }
    };

    void AddPanned(int64_t frame, float value, const Pan& pan)
    {
        Add(frame, value * pan.Left, value * pan.Right);
    }
};

} // namespace synth
