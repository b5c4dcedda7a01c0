/*
 * Turns rendered stereo buffers into clips, then shapes those clips in place. One helper does all
 * the cutting, whether of a whole buffer or its last loop. Softening belongs before levelling,
 * because it changes the loudness that levelling measures. Edge fades follow levelling on
 * one-shots, while a loop is rotated instead, so that its end still meets its start.
 */
#include "synth/Mastering.h"

#include "synth/ClipAnalysis.h"

#include <algorithm>
#include <cmath>

namespace synth::Mastering {

namespace {

// Samples are interleaved, left before right. Mono takes the average, so a sound equal on both
// sides keeps its level. The requested range must lie inside the buffer.
AudioClip Slice(const StereoBuffer& buffer, int64_t from, int64_t frames, int channels)
{
    AudioClip clip;
    clip.Channels = channels;
    clip.Samples.reserve(static_cast<std::size_t>(frames * channels));
    for (int64_t n = from; n < from + frames; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (channels == 2) {
            clip.Samples.push_back(buffer.Left[i]);
            clip.Samples.push_back(buffer.Right[i]);
        } else {
            clip.Samples.push_back(0.5f * (buffer.Left[i] + buffer.Right[i]));
        }
    }
    return clip;
}

float Loudest(const AudioClip& clip, std::size_t frame)
{
    float level = 0.0f;
    for (int c = 0; c < clip.Channels; ++c)
        level = std::max(level, std::fabs(clip.At(frame, c)));
    return level;
}

} // namespace

AudioClip KeepLastLoop(const StereoBuffer& rendered, int64_t loopFrames)
{
    return Slice(rendered, rendered.Frames() - loopFrames, loopFrames, 2);
}

AudioClip KeepLastLoopMono(const StereoBuffer& rendered, int64_t loopFrames)
{
    // Two passes of 84672 frames keep frames 84672 to 169343; the buffer must hold at least one
    // loop.
    return Slice(rendered, rendered.Frames() - loopFrames, loopFrames, 1);
}

AudioClip ToClip(const StereoBuffer& buffer)
{
    return Slice(buffer, 0, buffer.Frames(), 2);
}

AudioClip ToMonoClip(const StereoBuffer& buffer)
{
    return Slice(buffer, 0, buffer.Frames(), 1);
}

void RotateToQuietStart(AudioClip& clip, double searchSeconds)
{
    const auto frames = static_cast<int64_t>(clip.Frames());
    const int64_t search =
        std::min<int64_t>(frames / 2, std::llround(searchSeconds * AudioClip::SampleRate));
    int64_t best = 0;
    float quietest = Loudest(clip, 0);
    for (int64_t shift = -search; shift <= search; ++shift) {
        // Adding the length keeps the remainder from going negative: in 100 frames, a shift of -3
        // looks at frame 97.
        const int64_t frame = (shift + frames) % frames;
        const float level = Loudest(clip, static_cast<std::size_t>(frame));
        if (level < quietest) {
            quietest = level;
            best = frame;
        }
    }
    // Scaling by the channel count moves whole frames, so left and right never swap.
    std::rotate(clip.Samples.begin(), clip.Samples.begin() + best * clip.Channels,
                clip.Samples.end());
}

void Level(AudioClip& clip, bool loops, double ceilingDbfs)
{
    const double loudness = ClipAnalysis::LoudnessDbfs(clip, loops);
    const double peak = ClipAnalysis::PeakDbfs(clip);
    // A silent clip measures -300 and would otherwise ask for a gain of 282 dB.
    if (peak < -200.0) return;
    // The smaller gain wins: at loudness -30, peak -6 and ceiling -4, the target asks for 12 dB
    // but only 2 dB is applied.
    const double gainDb = std::min(LoudnessDbfs - loudness, ceilingDbfs - peak);
    const auto gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
    for (float& s : clip.Samples)
        s *= gain;
}

void Soften(AudioClip& clip, double drive)
{
    float peak = 0.0f;
    for (float s : clip.Samples)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f) return;
    const double top = std::tanh(drive);
    // Dividing by the tanh of the drive puts the loudest sample back at its old peak, while
    // quieter ones rise: at drive 2.5, half the peak becomes about 0.86 of it.
    for (float& s : clip.Samples)
        s = static_cast<float>(peak * std::tanh(drive * s / peak) / top);
}

void FadeEdges(AudioClip& clip, double inSeconds, double outSeconds)
{
    const auto frames = static_cast<int64_t>(clip.Frames());
    const auto fadeIn = std::min<int64_t>(frames, std::llround(inSeconds * AudioClip::SampleRate));
    const auto fadeOut =
        std::min<int64_t>(frames, std::llround(outSeconds * AudioClip::SampleRate));
    for (int64_t n = 0; n < frames; ++n) {
        double gain = 1.0;
        if (n < fadeIn) gain *= static_cast<double>(n) / static_cast<double>(fadeIn);
        // The last frame gets a gain of exactly zero. A fade of no frames never enters its branch,
        // so nothing is divided by zero, and where both ramps overlap in a short clip their gains
        // multiply.
        if (n >= frames - fadeOut)
            gain *= static_cast<double>(frames - 1 - n) / static_cast<double>(fadeOut);
        for (int c = 0; c < clip.Channels; ++c)
            clip.Samples[static_cast<std::size_t>(n * clip.Channels + c)] *=
                static_cast<float>(gain);
    }
}

} // namespace synth::Mastering
