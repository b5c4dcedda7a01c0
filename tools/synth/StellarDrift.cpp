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

constexpr int64_t Beat = 37800; // 70 beats a minute at 44.1 kHz, a whole number of frames
constexpr int BeatsPerChord = 8;

struct Chord {
    int Bass;
    std::array<int, 5> Pad;
};

// Dmaj9, Bm9, Gmaj13(#11), Em9, G6/9, Aadd9: the raised fourth over G keeps it floating.
constexpr std::array<Chord, 6> Chords = {{
    {38, {50, 57, 61, 64, 66}},
    {35, {50, 54, 57, 61, 66}},
    {43, {50, 54, 59, 61, 64}},
    {40, {50, 55, 59, 62, 66}},
    {43, {50, 54, 57, 59, 64}},
    {45, {49, 52, 57, 59, 64}},
}};

constexpr int64_t LoopFrames = Beat * BeatsPerChord * static_cast<int64_t>(Chords.size());
// The end of the loop played before its start; long enough for every note and echo that
// crosses the loop point, and for the reverb of earlier ones to die away (below -100 dB).
constexpr int64_t PreRoll = 10 * 44100;
constexpr int64_t RenderFrames = PreRoll + LoopFrames;

struct BellNote {
    double Beat; // from the start of its chord
    int Midi;
    float Velocity;
};

// A sparse pentatonic line, one phrase per chord.
const std::array<std::vector<BellNote>, 6> Melody = {{
    {{0.0, 78, 0.9f}, {1.5, 81, 0.7f}, {3.0, 76, 0.75f}, {6.0, 74, 0.8f}},
    {{0.5, 78, 0.8f}, {2.0, 73, 0.65f}, {4.0, 74, 0.75f}, {5.5, 78, 0.6f}},
    {{0.0, 83, 0.85f}, {1.5, 81, 0.65f}, {3.0, 78, 0.7f}, {4.5, 85, 0.6f}, {6.0, 81, 0.7f}},
    {{1.0, 79, 0.8f}, {2.5, 78, 0.65f}, {4.0, 74, 0.75f}, {6.0, 71, 0.7f}},
    {{0.0, 78, 0.8f}, {1.0, 81, 0.6f}, {2.0, 83, 0.7f}, {3.5, 86, 0.75f}, {6.0, 83, 0.6f}},
    {{0.0, 81, 0.8f}, {2.0, 76, 0.65f}, {3.5, 73, 0.7f}, {5.0, 76, 0.6f}, {6.5, 69, 0.7f}},
}};

struct Buses {
    StereoBuffer Pads{RenderFrames};
    StereoBuffer Bells{RenderFrames};
    StereoBuffer Low{RenderFrames};
};

void PlayChord(Buses& buses, std::size_t index, int64_t start)
{
    const Chord& chord = Chords[index];
    Instruments::PadTone tone;
    tone.CutoffHz = 1100.0;
    tone.CutoffSwing = 0.5;
    tone.SwingPeriod = LoopFrames / 3;
    const int64_t length = Beat * BeatsPerChord;
    for (std::size_t v = 0; v < chord.Pad.size(); ++v) {
        Note note;
        note.Start = start;
        note.Length = length;
        note.Midi = chord.Pad[v];
        note.Velocity = 0.55f;
        note.Seed = Random::Hash(static_cast<uint32_t>(index), static_cast<uint32_t>(v));
        Instruments::Pad(buses.Pads, note, tone);
    }
    Note bass;
    bass.Start = start;
    bass.Length = length - Beat / 2;
    bass.Midi = chord.Bass;
    bass.Velocity = 0.5f;
    Instruments::Bass(buses.Low, bass);
}

void PlayMelody(Buses& buses, std::size_t index, int64_t start)
{
    const std::vector<BellNote>& phrase = Melody[index];
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        Note note;
        note.Start = start + std::llround(phrase[i].Beat * Beat);
        note.Midi = phrase[i].Midi;
        note.Velocity = phrase[i].Velocity;
        note.Pan = static_cast<float>(0.5 * std::sin(static_cast<double>(index * 7 + i) * 1.7));
        note.Seed = Random::Hash(100 + static_cast<uint32_t>(index), static_cast<uint32_t>(i));
        Instruments::Bell(buses.Bells, note, 1.4);
    }
}

} // namespace

AudioClip StellarDrift()
{
    Buses buses;
    ArrangeTwice(Chords.size(), Beat * BeatsPerChord, PreRoll, [&](std::size_t i, int64_t start) {
        PlayChord(buses, i, start);
        PlayMelody(buses, i, start);
    });

    StereoBuffer mix(RenderFrames);
    mix.Mix(buses.Pads, 0.8f);
    mix.Mix(buses.Bells, 0.4f);
    mix.Mix(buses.Low, 0.35f);
    PingPongDelay({Beat * 3 / 4, 0.5f, 0.35f, 2800.0}).Process(buses.Bells, mix);

    StereoBuffer send(RenderFrames);
    send.Mix(buses.Pads, 0.7f);
    send.Mix(buses.Bells, 1.0f);
    Reverb({0.955f, 0.35f, 0.012f}).Process(send, mix);

    return FinishLoop(mix, LoopFrames);
}

} // namespace synth::Tracks
