/*
 * Passes sound between two circular delay lines and adds just the echoes to the output, leaving
 * the dry signal to the caller.
 */
#include "synth/PingPongDelay.h"

#include "synth/LowPass.h"

#include <vector>

namespace synth {

void PingPongDelay::Process(const StereoBuffer& input, StereoBuffer& output) const
{
    // The delay must be at least one frame, since the index wraps modulo this length.
    const auto length = static_cast<std::size_t>(settings.DelayFrames);
    std::vector<float> leftLine(length), rightLine(length);
    LowPass tone;
    tone.SetCutoff(settings.ToneHz);
    std::size_t index = 0;
    for (int64_t n = 0; n < input.Frames(); ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Both slots are read before being overwritten, so they hold values one delay old. With a
        // delay of 100, a click at frame 0 sounds left at 100, right at 200 and left again,
        // quieter, at 300.
        const float fromLeft = leftLine[index];
        const float fromRight = rightLine[index];
        const float mono = 0.5f * (input.Left[i] + input.Right[i]);
        // The input enters on the left only; the right line hears it one delay later.
        leftLine[index] = mono + tone.Process(fromRight) * settings.Feedback;
        rightLine[index] = fromLeft;
        output.Left[i] += fromLeft * settings.Mix;
        output.Right[i] += fromRight * settings.Mix;
        index = (index + 1) % length;
    }
}

} // namespace synth
