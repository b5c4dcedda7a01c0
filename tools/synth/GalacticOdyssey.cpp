#include "synth/Arrangement.h"
#include "synth/Instruments.h"
#include "synth/PingPongDelay.h"
#include "synth/Random.h"
#include "synth/Reverb.h"
#include "synth/Tracks.h"

#include <array>
#include <cmath>
#include <vector>

namespace synth::Tracks {

namespace {

constexpr int64_t Beat = 29400; // 90 beats a minute at 44.1 kHz, a whole number of frames
constexpr int64_t Eighth = Beat / 2;
constexpr int BeatsPerChord = 8;

struct Chord {
    int Bass;
    std::array<int, 4> Pad;
    std::array<int, 5> Arp; // chord tones, low to high
};

// Am9, Fmaj7, Cmaj7, G6/9, Am9, Fmaj9, Dm9, E7sus4: the suspended end leans back into A
// without the pull of a full dominant, so the loop never sounds finished.
constexpr std::array<Chord, 8> Chords = {{
    {45, {52, 55, 59, 60}, {57, 60, 64, 67, 71}},
    {41, {52, 57, 60, 64}, {53, 57, 60, 64, 69}},
    {48, {52, 55, 59, 64}, {55, 60, 64, 67, 71}},
    {43, {50, 57, 59, 62}, {55, 59, 62, 64, 69}},
    {45, {52, 55, 59, 60}, {57, 60, 64, 67, 71}},
    {41, {52, 55, 57, 60}, {53, 57, 60, 64, 67}},
    {38, {53, 57, 60, 64}, {50, 53, 57, 60, 64}},
    {40, {52, 57, 59, 62}, {52, 57, 59, 62, 64}},
}};

constexpr int64_t LoopFrames = Beat * BeatsPerChord * static_cast<int64_t>(Chords.size());
// The end of the loop played before its start; long enough for every note and echo that
// crosses the loop point, and for the reverb of earlier ones to die away (below -100 dB).
constexpr int64_t PreRoll = 10 * 44100;
constexpr int64_t RenderFrames = PreRoll + LoopFrames;

// Which chord tone each eighth of a chord plays; the second half of the loop climbs higher.
constexpr std::array<int, 16> ArpLow = {0, 2, 1, 3, 2, 4, 3, 1, 0, 2, 1, 3, 2, 4, 3, 2};
constexpr std::array<int, 16> ArpHigh = {0, 2, 4, 3, 1, 3, 4, 2, 0, 2, 4, 3, 1, 3, 2, 1};

struct BellNote {
    double Beat; // from the start of its chord
    int Midi;
};

// A slow answer over the second half, one note every few beats.
const std::array<std::vector<BellNote>, 4> Melody = {{
    {{0.0, 76}, {3.0, 72}, {6.0, 71}},
    {{0.0, 72}, {3.0, 69}, {6.0, 67}},
    {{0.0, 69}, {3.0, 72}, {6.0, 76}},
    {{0.0, 74}, {4.0, 71}, {6.0, 76}},
}};

struct Buses {
    StereoBuffer Pads{RenderFrames};
    StereoBuffer Plucks{RenderFrames};
    StereoBuffer Bells{RenderFrames};
    StereoBuffer Low{RenderFrames};
};

void PlayPadAndBass(Buses& buses, std::size_t index, int64_t start)
{
    const Chord& chord = Chords[index];
    Instruments::PadTone tone;
    tone.AttackSeconds = 1.8;
    tone.ReleaseSeconds = 2.5;
    tone.CutoffHz = 700.0;
    tone.CutoffSwing = 0.45;
    tone.SwingPeriod = LoopFrames / 2;
    tone.DetuneCents = 7.0;
    for (std::size_t v = 0; v < chord.Pad.size(); ++v) {
        Note note;
        note.Start = start;
        note.Length = Beat * BeatsPerChord;
        note.Midi = chord.Pad[v];
        note.Velocity = 0.45f;
        note.Seed = Random::Hash(200 + static_cast<uint32_t>(index), static_cast<uint32_t>(v));
        Instruments::Pad(buses.Pads, note, tone);
    }
    for (int half = 0; half < 2; ++half) {
        Note bass;
        bass.Start = start + half * 4 * Beat;
        bass.Length = Beat * 7 / 2;
        bass.Midi = chord.Bass;
        bass.Velocity = half == 0 ? 0.6f : 0.5f;
        Instruments::Bass(buses.Low, bass);
    }
}

void PlayArpeggio(Buses& buses, std::size_t index, int64_t start)
{
    const Chord& chord = Chords[index];
    const bool high = index >= Chords.size() / 2;
    const std::array<int, 16>& pattern = high ? ArpHigh : ArpLow;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        Note note;
        note.Start = start + static_cast<int64_t>(i) * Eighth;
        note.Midi = chord.Arp[static_cast<std::size_t>(pattern[i])] + (high && i % 4 == 2 ? 12 : 0);
        note.Velocity = i % 4 == 0 ? 0.85f : (i % 2 == 0 ? 0.7f : 0.55f);
        note.Pan = i % 2 == 0 ? -0.3f : 0.3f;
        note.Seed = Random::Hash(300 + static_cast<uint32_t>(index), static_cast<uint32_t>(i));
        Instruments::Pluck(buses.Plucks, note);
    }
}

void PlayMelody(Buses& buses, std::size_t index, int64_t start)
{
    if (index < Chords.size() / 2) return;
    const std::vector<BellNote>& phrase = Melody[index - Chords.size() / 2];
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        Note note;
        note.Start = start + std::llround(phrase[i].Beat * Beat);
        note.Midi = phrase[i].Midi + 12;
        note.Velocity = 0.7f;
        note.Pan = i % 2 == 0 ? 0.4f : -0.4f;
        note.Seed = Random::Hash(400 + static_cast<uint32_t>(index), static_cast<uint32_t>(i));
        Instruments::Bell(buses.Bells, note, 1.1);
    }
}

} // namespace

AudioClip GalacticOdyssey()
{
    Buses buses;
    ArrangeTwice(Chords.size(), Beat * BeatsPerChord, PreRoll, [&](std::size_t i, int64_t start) {
        PlayPadAndBass(buses, i, start);
        PlayArpeggio(buses, i, start);
        PlayMelody(buses, i, start);
    });

    StereoBuffer mix(RenderFrames);
    mix.Mix(buses.Pads, 0.6f);
    mix.Mix(buses.Plucks, 0.5f);
    mix.Mix(buses.Bells, 0.3f);
    mix.Mix(buses.Low, 0.35f);
    StereoBuffer echoed(RenderFrames);
    echoed.Mix(buses.Plucks, 1.0f);
    echoed.Mix(buses.Bells, 0.6f);
    PingPongDelay({Beat * 3 / 4, 0.42f, 0.3f, 3200.0}).Process(echoed, mix);

    StereoBuffer send(RenderFrames);
    send.Mix(buses.Pads, 0.5f);
    send.Mix(buses.Plucks, 0.5f);
    send.Mix(buses.Bells, 0.8f);
    Reverb({0.93f, 0.4f, 0.011f}).Process(send, mix);

    return FinishLoop(mix, LoopFrames);
}

} // namespace synth::Tracks
