#pragma once

#include "synth/AudioClip.h"

namespace synth {

// The eight interface sounds. Each one-shot starts and ends on silence; the movement loop
// instead wraps seamlessly onto itself.
namespace Effects {

// A plastic rocker switch: two quick clicks through the housing's resonances, the "on"
// higher and brighter than the "off".
AudioClip SwitchOff();
AudioClip SwitchOn();
// A click followed by a few bubbles rising in pitch, spread across the stereo field.
AudioClip WetSwitch();
// A quick square-wave glide upwards, about 150 ms.
AudioClip JumpGlideUp();
// Two quick rising square-wave notes, B5 then E6, the second left to ring out.
AudioClip CoinTwoNote();
// Bad news: a thin square falling a tritone, E5 to A#4, the second note short.
AudioClip BadNewsTwoNoteDown();
// The end of a game: G4, Eb4, C4, then G3 left to ring, about 1.8 s.
AudioClip GameOverFallingPhrase();
// A low chugging square and triangle pattern, one bar that repeats without a seam.
AudioClip MovementDeepLoop();

} // namespace Effects

} // namespace synth
