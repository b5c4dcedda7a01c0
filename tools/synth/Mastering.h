#pragma once

#include "synth/AudioClip.h"
#include "synth/StereoBuffer.h"

#include <cstdint>

namespace synth {

// The last steps every clip goes through before it is written.
namespace Mastering {

// Full-scale peak the clips are brought to: -1 dBFS leaves room for the 16-bit rounding
// and for resampling on the device without clipping.
inline constexpr double PeakDbfs = -1.0;

// A loop is rendered after (at least the end of) a first pass of itself and only the last
// pass is kept: it already holds the notes, echoes and reverb tails that the end of the
// loop leaves over its own start, so the loop point is as smooth as any other instant.
AudioClip KeepLastLoop(const StereoBuffer& rendered, int64_t loopFrames);
AudioClip KeepLastLoopMono(const StereoBuffer& rendered, int64_t loopFrames);

AudioClip ToClip(const StereoBuffer& buffer);
AudioClip ToMonoClip(const StereoBuffer& buffer);

// The first play of a loop starts from silence, so a loop should begin where every
// channel is near zero: turns the loop to the quietest frame within `searchSeconds` of
// its start. The loop stays seamless; the downbeat moves by a few milliseconds at most.
void RotateToQuietStart(AudioClip& clip, double searchSeconds);

// Scales every channel by one gain so that the loudest sample sits at `PeakDbfs`.
void Normalise(AudioClip& clip);
// Ramps the first and last frames from and to silence; effects only, loops must not dip.
void FadeEdges(AudioClip& clip, double inSeconds, double outSeconds);

} // namespace Mastering

} // namespace synth
