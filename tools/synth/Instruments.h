#pragma once

#include "synth/Note.h"
#include "synth/StereoBuffer.h"

#include <cstdint>

namespace synth {

// The voices the two tracks are played with. Each adds one note into a buffer; a note
// depends only on its own fields, so repeating a note one loop later repeats it exactly.
namespace Instruments {

struct PadTone {
    double AttackSeconds = 2.5;
    double ReleaseSeconds = 3.5;
    double CutoffHz = 900.0;
    double CutoffSwing = 0.5; // relative depth of the slow filter sweep
    int64_t SwingPeriod = 1;  // frames per sweep; a loop must hold a whole number of them
    double DetuneCents = 9.0;
};

// Three detuned saws spread across the stereo field through a slowly sweeping low-pass.
void Pad(StereoBuffer& out, const Note& note, const PadTone& tone);
// A soft glassy bell: a sine phase-modulated by an inharmonic partial that fades first.
void Bell(StereoBuffer& out, const Note& note, double decaySeconds);
// A short plucked synth tone whose brightness closes quickly after the attack.
void Pluck(StereoBuffer& out, const Note& note);
// A round sine bass with a touch of second harmonic so it carries on small speakers.
void Bass(StereoBuffer& out, const Note& note);

} // namespace Instruments

} // namespace synth
