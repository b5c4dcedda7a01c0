#pragma once

#include "synth/AudioClip.h"

namespace synth {

// The two music loops, stereo, each longer than half a minute and seamless at its end.
namespace Tracks {

// Title and menus: D major with a raised fourth, 70 beats a minute, slow pads and bells
// in a long reverb.
AudioClip StellarDrift();
// In play: A minor, 90 beats a minute, a soft plucked arpeggio in ping-pong echoes over
// a round bass and a darker pad.
AudioClip GalacticOdyssey();

} // namespace Tracks

} // namespace synth
