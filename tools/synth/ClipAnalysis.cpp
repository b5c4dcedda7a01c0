/*
 * Measures a clip without changing it: levels, pitch, brightness and the size of jumps between
 * samples. Levels are worked out as plain amplitudes and turned into decibels as the last step,
 * through one shared helper. No state is kept between calls, so their order does not matter.
 * Mastering::Level derives its gain from the loudness and peak found here, so changing either
 * measure changes how loud clips come out.
 */
#include "synth/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace synth::ClipAnalysis {

namespace {

double ToDbfs(double level)
{
    // Silence has no logarithm, so a finite floor stands in for it; Mastering::Level relies on
    // this being below its -200 silence test.
    return level > 0.0 ? 20.0 * std::log10(level) : -300.0;
}

} // namespace

double PeakDbfs(const AudioClip& clip)
{
    float peak = 0.0f;
    for (float s : clip.Samples)
        peak = std::max(peak, std::fabs(s));
    return ToDbfs(peak);
}

double RmsDbfs(const AudioClip& clip)
{
    double sum = 0.0;
    for (float s : clip.Samples)
        sum += static_cast<double>(s) * s;
    return ToDbfs(clip.Samples.empty() ? 0.0
                                       : std::sqrt(sum / static_cast<double>(clip.Samples.size())));
}

double LoudnessDbfs(const AudioClip& clip, bool loops)
{
    if (loops || clip.Frames() == 0) return RmsDbfs(clip);
    const std::size_t window =
        std::min(clip.Frames(), static_cast<std::size_t>(0.4 * AudioClip::SampleRate));
    const auto energy = [&](std::size_t frame) {
        double sum = 0.0;
        for (int c = 0; c < clip.Channels; ++c)
            sum += static_cast<double>(clip.At(frame, c)) * clip.At(frame, c);
        return sum;
    };
    double running = 0.0, loudest = 0.0;
    for (std::size_t n = 0; n < clip.Frames(); ++n) {
        running += energy(n);
        // With a window of 3, frame 3 comes in as frame 0 goes out, so the sum needs only one pass
        // over the clip.
        if (n >= window) running -= energy(n - window);
        if (n + 1 >= window) loudest = std::max(loudest, running);
    }
    return ToDbfs(std::sqrt(std::max(0.0, loudest) /
                            static_cast<double>(window * static_cast<std::size_t>(clip.Channels))));
}

double ZeroCrossingHz(const AudioClip& clip, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<std::size_t>(fromSeconds * AudioClip::SampleRate);
    const auto to =
        std::min(clip.Frames(), static_cast<std::size_t>(toSeconds * AudioClip::SampleRate));
    int crossings = 0;
    for (std::size_t n = from + 1; n < to; ++n)
        if ((clip.At(n - 1, 0) < 0.0f) != (clip.At(n, 0) < 0.0f)) ++crossings;
    // A sine changes sign twice a cycle: 88 crossings in 0.1 s give 440 Hz.
    return crossings / 2.0 / (static_cast<double>(to - from) / AudioClip::SampleRate);
}

double BrightnessHz(const AudioClip& clip)
{
    double signal = 0.0, difference = 0.0;
    for (std::size_t n = 1; n < clip.Frames(); ++n) {
        const double x = clip.At(n, 0), step = x - clip.At(n - 1, 0);
        signal += x * x;
        difference += step * step;
    }
    if (signal <= 0.0) return 0.0;
    // For a sine of frequency f the ratio is 2 sin(pi f / rate).
    const double ratio = std::min(2.0, std::sqrt(difference / signal));
    // Inverts that relation: a ratio of 1 gives a sixth of the sample rate. The cap at 2 keeps
    // asin in its domain, since the first sample counts in the differences but not in the signal.
    return std::asin(ratio / 2.0) * AudioClip::SampleRate / 3.141592653589793;
}

double SeamStep(const AudioClip& clip)
{
    double step = 0.0;
    for (int c = 0; c < clip.Channels; ++c)
        step = std::max(
            step, static_cast<double>(std::fabs(clip.At(0, c) - clip.At(clip.Frames() - 1, c))));
    return step;
}

double StepQuantile(const AudioClip& clip, double quantile)
{
    std::vector<float> steps;
    steps.reserve(clip.Samples.size());
    for (std::size_t n = 1; n < clip.Frames(); ++n)
        for (int c = 0; c < clip.Channels; ++c)
            steps.push_back(std::fabs(clip.At(n, c) - clip.At(n - 1, c)));
    if (steps.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(quantile * static_cast<double>(steps.size() - 1));
    // Only the element at k has to be in its sorted place, so a full sort is not needed; with five
    // steps, quantile 0.5 reads index 2.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
    return steps[k];
}

} // namespace synth::ClipAnalysis
