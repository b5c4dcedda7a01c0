#include "synth/Effects.h"

#include "synth/AudioClip.h"
#include "synth/LowPass.h"
#include "synth/Mastering.h"
#include "synth/Oscillator.h"
#include "synth/Random.h"
#include "synth/StereoBuffer.h"

#include <array>
#include <cmath>

namespace synth::Effects {

namespace {

constexpr double Rate = 44100.0;

double MidiHz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

AudioClip FinishOneShot(const StereoBuffer& buffer, double fadeOut)
{
    AudioClip clip = Mastering::ToMonoClip(buffer);
    Mastering::Level(clip, false, Mastering::EffectCeilingDbfs);
    Mastering::FadeEdges(clip, 0.001, fadeOut);
    return clip;
}

// One step of the movement pattern: a pitch and how hard it is hit.
struct Step {
    int Midi;
    double Accent;
};

constexpr int64_t StepFrames = 5292; // 0.12 s: sixteen steps make a bar of 1.92 s
constexpr std::array<Step, 16> Pattern = {{
    {33, 1.0},
    {33, 0.5},
    {45, 0.6},
    {33, 0.8},
    {36, 0.9},
    {33, 0.5},
    {43, 0.6},
    {33, 0.7},
    {33, 1.0},
    {33, 0.5},
    {45, 0.6},
    {40, 0.8},
    {38, 0.9},
    {36, 0.6},
    {31, 0.7},
    {33, 0.6},
}};
constexpr int64_t PatternFrames = StepFrames * static_cast<int64_t>(Pattern.size());

// Every step begins and ends on silence, so the bar can be cut anywhere between steps;
// the pitch sags two semitones across the step, which gives the chug its push.
void Chug(StereoBuffer& out, int64_t start, const Step& step, uint32_t seed)
{
    Oscillator triangle(0.0), square(0.0);
    Random noise(seed);
    const double hz = MidiHz(step.Midi);
    const double decay = 0.05 + 0.04 * step.Accent;
    const int64_t attack = AudioClip::FramesIn(0.002), fade = AudioClip::FramesIn(0.006);
    double held = 0.0;
    for (int64_t n = 0; n < StepFrames; ++n) {
        const double t = static_cast<double>(n) / Rate;
        const double bend = std::pow(2.0, -2.0 / 12.0 * static_cast<double>(n) / StepFrames);
        // Noise held for 22 samples: the coarse hiss of a sound chip's noise channel.
        if (n % 22 == 0) held = noise.Signed();
        const double value = triangle.SteppedTriangle(hz * bend) +
                             0.45 * square.Square(hz * 2.0 * bend, 0.5) +
                             0.25 * held * std::exp(-t / 0.015);
        double gain = step.Accent * std::exp(-t / decay);
        if (n < attack) gain *= static_cast<double>(n) / static_cast<double>(attack);
        if (n >= StepFrames - fade)
            gain *= static_cast<double>(StepFrames - n) / static_cast<double>(fade);
        const auto v = static_cast<float>(value * gain);
        out.Add(start + n, v, v);
    }
}

} // namespace

AudioClip JumpGlideUp()
{
    const int64_t total = AudioClip::FramesIn(0.15);
    StereoBuffer buffer(total);
    Oscillator square(0.0);
    for (int64_t n = 0; n < total; ++n) {
        const double u = static_cast<double>(n) / static_cast<double>(total);
        // Fast at first, then easing into the top note, like a thrown ball slowing.
        const double hz = 260.0 * std::pow(1100.0 / 260.0, std::pow(u, 0.6));
        const double duty = 0.25 + 0.15 * u;
        const double gain = u < 0.6 ? 1.0 : (1.0 - u) / 0.4;
        const auto v = static_cast<float>(square.Square(hz, duty) * gain);
        buffer.Add(n, v, v);
    }
    return FinishOneShot(buffer, 0.01);
}

AudioClip CoinTwoNote()
{
    const int64_t first = AudioClip::FramesIn(0.07);
    const int64_t total = AudioClip::FramesIn(0.42);
    StereoBuffer buffer(total);
    Oscillator square(0.0);
    const double low = MidiHz(83);  // B5
    const double high = MidiHz(88); // E6
    for (int64_t n = 0; n < total; ++n) {
        const bool second = n >= first;
        const double t = static_cast<double>(n - (second ? first : 0)) / Rate;
        const double gain = second ? std::exp(-t / 0.12) : 0.9;
        const auto v = static_cast<float>(square.Square(second ? high : low, 0.5) * gain);
        buffer.Add(n, v, v);
    }
    return FinishOneShot(buffer, 0.02);
}

// A note of a falling phrase: its pitch, when it starts and how long it rings.
struct Fall {
    int Midi;
    double At;
    double Ring;
};

// Square notes one after another, each cut off by the next and decaying on its own.
AudioClip Phrase(const Fall* notes, std::size_t count, double seconds, double duty)
{
    const int64_t total = AudioClip::FramesIn(seconds);
    StereoBuffer buffer(total);
    Oscillator square(0.0);
    for (int64_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) / Rate;
        std::size_t i = 0;
        while (i + 1 < count && t >= notes[i + 1].At)
            ++i;
        const double local = t - notes[i].At;
        const auto v = static_cast<float>(square.Square(MidiHz(notes[i].Midi), duty) *
                                          std::exp(-local / notes[i].Ring));
        buffer.Add(n, v, v);
    }
    return FinishOneShot(buffer, 0.05);
}

AudioClip BadNewsTwoNoteDown()
{
    static constexpr std::array<Fall, 2> notes = {{{76, 0.0, 0.5}, {70, 0.11, 0.16}}};
    return Phrase(notes.data(), notes.size(), 0.5, 0.25);
}

AudioClip GameOverFallingPhrase()
{
    static constexpr std::array<Fall, 4> notes = {
        {{67, 0.0, 0.6}, {63, 0.2, 0.6}, {60, 0.4, 0.6}, {55, 0.6, 0.45}}};
    return Phrase(notes.data(), notes.size(), 1.8, 0.5);
}

AudioClip MovementDeepLoop()
{
    StereoBuffer buffer(2 * PatternFrames);
    for (int64_t pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < Pattern.size(); ++i)
            Chug(buffer, pass * PatternFrames + static_cast<int64_t>(i) * StepFrames, Pattern[i],
                 Random::Hash(500, static_cast<uint32_t>(i)));
    // Keeps it deep; filtering both passes and keeping the second wraps the filter's memory
    // across the loop point too.
    LowPass tone;
    tone.SetCutoff(900.0);
    for (std::size_t i = 0; i < buffer.Left.size(); ++i)
        buffer.Left[i] = tone.Process(buffer.Left[i]);
    buffer.Right = buffer.Left;
    AudioClip clip = Mastering::KeepLastLoopMono(buffer, PatternFrames);
    Mastering::RotateToQuietStart(clip, 0.005);
    Mastering::Level(clip, true, Mastering::EffectCeilingDbfs);
    return clip;
}

} // namespace synth::Effects
