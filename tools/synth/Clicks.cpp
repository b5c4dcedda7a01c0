#include "synth/Effects.h"

#include "synth/AudioClip.h"
#include "synth/LowPass.h"
#include "synth/Mastering.h"
#include "synth/Random.h"
#include "synth/StereoBuffer.h"

#include <array>
#include <cmath>

namespace synth::Effects {

namespace {

constexpr double Rate = 44100.0;
constexpr double Pi = 3.141592653589793;
// A click is nearly all peak and little body: softening the snap lets it sit as loud as
// the other sounds without reaching higher than they do.
constexpr double ClickDrive = 2.5;

// A ringing resonance of the switch body, excited by the snap of the rocker.
struct Mode {
    double Hz;
    double DecaySeconds;
    double Level;
};

struct ClickShape {
    std::array<Mode, 4> Modes;
    double TickSeconds; // length of the noisy snap that starts each click
    bool BrightTick;    // a differenced (hissy) snap rather than a dull one
    double SecondAt;    // the rocker settles against its stop a moment later
    double SecondLevel;
    double Length;
};

// Rocker hitting its stop: a low body thump with a few plastic resonances above it.
constexpr ClickShape OffShape = {
    {{{520.0, 0.012, 0.6}, {1450.0, 0.009, 1.0}, {2650.0, 0.006, 0.6}, {4100.0, 0.004, 0.35}}},
    0.0009,
    false,
    0.016,
    0.35,
    0.09};
// The same mechanism snapping the other way: lighter, higher and crisper.
constexpr ClickShape OnShape = {
    {{{760.0, 0.010, 0.45}, {2050.0, 0.008, 1.0}, {3500.0, 0.006, 0.8}, {5600.0, 0.004, 0.55}}},
    0.0007,
    true,
    0.011,
    0.3,
    0.08};

void Strike(StereoBuffer& out, int64_t at, const ClickShape& shape, double level, double tune,
            float pan, uint32_t seed)
{
    const StereoBuffer::Pan gains(pan);
    Random noise(seed);
    LowPass dull;
    dull.SetCutoff(2500.0);
    double previous = 0.0;
    const int64_t total = AudioClip::FramesIn(0.06);
    for (int64_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) / Rate;
        double value = 0.0;
        for (const Mode& mode : shape.Modes)
            value += mode.Level * std::exp(-t / mode.DecaySeconds) *
                     std::sin(2.0 * Pi * mode.Hz * tune * t);
        const double white = noise.Signed();
        const double tick =
            shape.BrightTick ? (white - previous) : 2.0 * dull.Process(static_cast<float>(white));
        previous = white;
        value += 0.8 * tick * std::exp(-t / shape.TickSeconds);
        out.AddPanned(at + n, static_cast<float>(value * level), gains);
    }
}

AudioClip Switch(const ClickShape& shape, uint32_t seed)
{
    StereoBuffer buffer(AudioClip::FramesIn(shape.Length));
    Strike(buffer, AudioClip::FramesIn(0.001), shape, 1.0, 1.0, 0.0f, seed);
    Strike(buffer, AudioClip::FramesIn(0.001 + shape.SecondAt), shape, shape.SecondLevel, 0.96,
           0.0f, seed + 1);
    AudioClip clip = Mastering::ToMonoClip(buffer);
    Mastering::Soften(clip, ClickDrive);
    Mastering::Level(clip, false, Mastering::EffectCeilingDbfs);
    Mastering::FadeEdges(clip, 0.0005, 0.02);
    return clip;
}

// A bubble's resonance rises in pitch as it shrinks at the surface.
struct Bubble {
    double At;
    double Hz;
    double Rise; // how far the pitch climbs, as a ratio
    double DecaySeconds;
    double Level;
    float Pan;
};

constexpr std::array<Bubble, 6> Bubbles = {{
    {0.004, 700.0, 1.9, 0.018, 0.9, -0.3f},
    {0.020, 1050.0, 1.7, 0.014, 0.6, 0.45f},
    {0.038, 560.0, 2.2, 0.022, 0.55, 0.1f},
    {0.060, 1400.0, 1.5, 0.010, 0.35, -0.55f},
    {0.082, 880.0, 1.8, 0.014, 0.3, 0.6f},
    {0.110, 1200.0, 1.6, 0.011, 0.18, -0.2f},
}};

void Blub(StereoBuffer& out, const Bubble& bubble)
{
    const int64_t start = AudioClip::FramesIn(bubble.At);
    const int64_t total = AudioClip::FramesIn(bubble.DecaySeconds * 6.0);
    const int64_t attack = AudioClip::FramesIn(0.0007);
    const StereoBuffer::Pan pan(bubble.Pan);
    double phase = 0.0;
    for (int64_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) / Rate;
        const double climb = 1.0 - std::exp(-t / (2.0 * bubble.DecaySeconds));
        const double hz = bubble.Hz * (1.0 + (bubble.Rise - 1.0) * climb);
        const double rise = n < attack ? static_cast<double>(n) / static_cast<double>(attack) : 1.0;
        const double value =
            bubble.Level * rise * std::exp(-t / bubble.DecaySeconds) * std::sin(2.0 * Pi * phase);
        out.AddPanned(start + n, static_cast<float>(value), pan);
        phase += hz / Rate;
        phase -= std::floor(phase);
    }
}

// Two faint reflections, crossed between the sides, put the bubbles in a small wet room.
StereoBuffer WithReflections(const StereoBuffer& dry)
{
    StereoBuffer wet = dry;
    const std::array<std::pair<double, float>, 2> reflections = {{{0.007, 0.3f}, {0.013, 0.2f}}};
    for (const auto& [delay, gain] : reflections) {
        const int64_t shift = AudioClip::FramesIn(delay);
        for (int64_t n = shift; n < dry.Frames(); ++n) {
            const auto i = static_cast<std::size_t>(n - shift);
            wet.Add(n, dry.Right[i] * gain, dry.Left[i] * gain);
        }
    }
    return wet;
}

} // namespace

AudioClip SwitchOff()
{
    return Switch(OffShape, 11);
}

AudioClip SwitchOn()
{
    return Switch(OnShape, 23);
}

AudioClip WetSwitch()
{
    StereoBuffer dry(AudioClip::FramesIn(0.2));
    Strike(dry, AudioClip::FramesIn(0.001), OnShape, 0.55, 0.9, 0.0f, 37);
    for (const Bubble& bubble : Bubbles)
        Blub(dry, bubble);
    AudioClip clip = Mastering::ToClip(WithReflections(dry));
    Mastering::Soften(clip, ClickDrive);
    Mastering::Level(clip, false, Mastering::EffectCeilingDbfs);
    Mastering::FadeEdges(clip, 0.0005, 0.03);
    return clip;
}

} // namespace synth::Effects
