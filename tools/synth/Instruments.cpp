/*
 * Renders one note at a time, sample by sample, and adds it into a shared stereo buffer, so
 * overlapping notes sum. Each voice works out its total length in frames, returns early if the
 * note lies wholly before frame 0, then loops with a gain that starts at zero and falls away at
 * the end. The loop begins at the note's own first frame even when Start is negative, so phases,
 * filters and decays have reached the right state by frame 0. Oscillators, filters and levels are
 * local to the call, so nothing carries over between notes.
 */
#include "synth/Instruments.h"

#include "synth/AudioClip.h"
#include "synth/LowPass.h"
#include "synth/Oscillator.h"
#include "synth/Random.h"
#include "synth/SineTable.h"

#include <array>
#include <cmath>

namespace synth::Instruments {

namespace {

constexpr double Rate = 44100.0;
constexpr double Pi = 3.141592653589793;
// Filter and drift settings are refreshed this often; faster changes are inaudible.
constexpr int64_t ControlFrames = 32;

// A smooth S-shaped rise from 0 to 1 over `frames`, free of the corners a linear ramp has.
double Rise(int64_t n, int64_t frames)
{
    // Testing this first also keeps a zero-length ramp from dividing by zero. A quarter of the way
    // along, the curve gives 0.0625 * 2.5, about 0.16.
    if (n >= frames) return 1.0;
    const double x = static_cast<double>(n) / static_cast<double>(frames);
    return x * x * (3.0 - 2.0 * x);
}

// Attack, hold until the note's length, then release to exactly zero.
double Envelope(int64_t n, int64_t attack, int64_t length, int64_t release)
{
    // The attack is multiplied by the release rather than replaced by it, so a note shorter than
    // its attack does not jump. With attack 200 and length 100, the release starts from the 0.5
    // reached at frame 100.
    const double up = Rise(n, attack);
    if (n < length) return up;
    return up * (1.0 - Rise(n - length, release));
}

// Notes of the pre-roll that end before the buffer begins are skipped whole.
bool EndsBefore(const Note& note, int64_t total)
{
    // The last frame is Start + total - 1, so a note at -100 lasting 100 frames ends on frame -1
    // and adds nothing.
    return note.Start + total <= 0;
}

// Fades a decaying voice to silence over its last frames so it never stops on a step.
double Tail(int64_t n, int64_t total, int64_t fade)
{
    return n < total - fade ? 1.0 : static_cast<double>(total - n) / static_cast<double>(fade);
}

} // namespace

void Pad(StereoBuffer& out, const Note& note, const PadTone& tone)
{
    const int64_t attack = AudioClip::FramesIn(tone.AttackSeconds);
    const int64_t release = AudioClip::FramesIn(tone.ReleaseSeconds);
    const int64_t total = note.Length + release;
    if (EndsBefore(note, total)) return;
    const double hz = note.Hz();
    Random random(note.Seed);
    // The outer saws are detuned by unequal amounts so that they beat against the middle one at
    // different rates. 7 cents gives -7, 0 and 5.6.
    const std::array<double, 3> cents = {-tone.DetuneCents, 0.0, tone.DetuneCents * 0.8};
    // Braced lists are evaluated left to right, so the draws happen in a fixed order. Reordering
    // them, or drawing another number in between, changes the sound of every seed.
    std::array<Oscillator, 3> saws = {Oscillator(random.Unit()), Oscillator(random.Unit()),
                                      Oscillator(random.Unit())};
    std::array<double, 3> driftPhase = {random.Unit(), random.Unit(), random.Unit()};
    std::array<double, 3> oscHz{};
    LowPass left, right;
    const double period = static_cast<double>(tone.SwingPeriod);
    for (int64_t n = 0; n < total; ++n) {
        const int64_t frame = note.Start + n;
        // This also runs at n = 0, which sets oscHz and both cutoffs before the first sample uses
        // them.
        if (n % ControlFrames == 0) {
            const double t = static_cast<double>(n) / Rate;
            for (std::size_t k = 0; k < saws.size(); ++k) {
                const double drift = 2.5 * std::sin(2.0 * Pi * (0.11 * t + driftPhase[k]));
                // There are 1200 cents in an octave: 7 cents of detune plus the full 2.5 of drift
                // raises the pitch by about 0.55 per cent.
                oscHz[k] = hz * std::pow(2.0, (cents[k] + drift) / 1200.0);
            }
            // The sweep follows the buffer's clock, not the note's, so every chord of a
            // loop opens and closes with the same slow tide.
            const double sweep = std::sin(2.0 * Pi * static_cast<double>(frame) / period);
            // A CutoffSwing below 1 keeps the cutoff positive, as the filter needs to stay stable.
            // 700 Hz with a swing of 0.45 moves between 385 and 1015 Hz.
            const double cutoff = tone.CutoffHz * (1.0 + tone.CutoffSwing * sweep);
            left.SetCutoff(cutoff);
            right.SetCutoff(cutoff * 1.07);
        }
        if (frame >= out.Frames()) break;
        const double a = saws[0].Saw(oscHz[0]);
        const double b = saws[1].Saw(oscHz[1]);
        const double c = saws[2].Saw(oscHz[2]);
        const double gain = Envelope(n, attack, note.Length, release) * note.Velocity / 3.0;
        // The middle saw sits in both sides so the pad keeps a centre on a mono speaker.
        const float l = left.Process(static_cast<float>((0.8 * a + 0.7 * b) * gain));
        const float r = right.Process(static_cast<float>((0.8 * c + 0.7 * b) * gain));
        out.Add(frame, l, r);
    }
}

void Bell(StereoBuffer& out, const Note& note, double decaySeconds)
{
    // The length comes from the decay time and not from note.Length. A decay of 1.1 s lasts 4.4 s,
    // and the last 1.1 s are also faded, from a level of about 0.05.
    const int64_t total = AudioClip::FramesIn(decaySeconds * 4.0);
    if (EndsBefore(note, total)) return;
    const int64_t attack = AudioClip::FramesIn(0.004);
    const int64_t fade = AudioClip::FramesIn(decaySeconds);
    const double hz = note.Hz();
    Random random(note.Seed);
    const StereoBuffer::Pan pan(note.Pan);
    double carrier = random.Unit(), modulator = random.Unit(), octave = random.Unit();
    // Multiplying by this once per sample leaves 1/e of the level after the given time. The
    // modulation index, for instance, falls from 0.9 to about 0.33 in 0.35 s.
    const double amp = std::exp(-1.0 / (decaySeconds * Rate));
    const double shine = std::exp(-1.0 / (0.35 * Rate));
    const double octaveFade = std::exp(-1.0 / (0.6 * Rate));
    double level = 1.0, index = 0.9, octaveLevel = 0.22;
    for (int64_t n = 0; n < total && note.Start + n < out.Frames(); ++n) {
        // The index is in radians and the table takes turns, hence the division by 2 pi. At 0.9
        // the modulator shifts the carrier by up to 0.14 of a turn either way, so the argument can
        // fall slightly outside 0 to 1.
        const double value =
            SineTable::Turns(carrier + index / (2.0 * Pi) * SineTable::Turns(modulator)) +
            octaveLevel * SineTable::Turns(octave);
        const double gain = level * Rise(n, attack) * Tail(n, total, fade);
        out.AddPanned(note.Start + n, static_cast<float>(value * gain * note.Velocity), pan);
        carrier += hz / Rate;
        modulator += hz * 3.5 / Rate;
        octave += hz * 2.0 / Rate;
        // One subtraction is enough while a phase advances by less than a turn per sample. The
        // modulator, at 3.5 times the pitch, is the first to reach that limit.
        carrier -= carrier >= 1.0 ? 1.0 : 0.0;
        modulator -= modulator >= 1.0 ? 1.0 : 0.0;
        octave -= octave >= 1.0 ? 1.0 : 0.0;
        level *= amp;
        index *= shine;
        octaveLevel *= octaveFade;
    }
}

void Pluck(StereoBuffer& out, const Note& note)
{
    const int64_t total = AudioClip::FramesIn(1.6);
    if (EndsBefore(note, total)) return;
    const int64_t attack = AudioClip::FramesIn(0.003);
    const int64_t fade = AudioClip::FramesIn(0.08);
    const double hz = note.Hz();
    Random random(note.Seed);
    Oscillator saw(random.Unit()), square(random.Unit());
    const StereoBuffer::Pan pan(note.Pan);
    LowPass filter;
    const double decay = std::exp(-1.0 / (0.45 * Rate));
    double level = 1.0;
    for (int64_t n = 0; n < total && note.Start + n < out.Frames(); ++n) {
        if (n % ControlFrames == 0) {
            const double t = static_cast<double>(n) / Rate;
            // Velocity opens the filter as well as raising the level, so harder notes are
            // brighter. At 0.85 the cutoff starts at 2420 Hz and is near 1130 Hz after 0.12 s.
            filter.SetCutoff(380.0 + 2400.0 * note.Velocity * std::exp(-t / 0.12));
        }
        const double raw = 0.6 * saw.Saw(hz * 1.0023) + 0.4 * square.Square(hz, 0.35);
        const double gain = level * Rise(n, attack) * Tail(n, total, fade);
        const float value = filter.Process(static_cast<float>(raw * gain * note.Velocity));
        out.AddPanned(note.Start + n, value, pan);
        level *= decay;
    }
}

void Bass(StereoBuffer& out, const Note& note)
{
    const int64_t attack = AudioClip::FramesIn(0.04);
    const int64_t release = AudioClip::FramesIn(0.3);
    const int64_t total = note.Length + release;
    if (EndsBefore(note, total)) return;
    const double hz = note.Hz();
    double phase = 0.0;
    const double sag = std::exp(-1.0 / (2.5 * Rate));
    double level = 1.0;
    for (int64_t n = 0; n < total; ++n) {
        // When phase wraps from 1 to 0 the doubled phase drops by two whole turns, so the harmonic
        // stays continuous.
        const double value = SineTable::Turns(phase) + 0.18 * SineTable::Turns(2.0 * phase);
        // The sag takes a held note towards 0.6 of its level, about 0.75 after 2.5 s, and leaves
        // the ending to the envelope.
        const double gain = Envelope(n, attack, note.Length, release) * (0.6 + 0.4 * level);
        const auto v = static_cast<float>(value * gain * note.Velocity);
        out.Add(note.Start + n, v, v);
        phase += hz / Rate;
        phase -= phase >= 1.0 ? 1.0 : 0.0;
        level *= sag;
    }
}

} // namespace synth::Instruments
