#pragma once

#include "synth/AudioClip.h"
#include "synth/StereoBuffer.h"

#include <cstdint>

namespace synth {

// The last steps every clip goes through before it is written.
namespace Mastering {

// The loudness every clip is brought to (ClipAnalysis::LoudnessDbfs): music and effects
// at one level, so an effect neither drowns the music nor is lost under it.
inline constexpr double LoudnessDbfs = -18.0;
// The loudest sample a clip may reach. Music keeps -1 dBFS: room for the 16-bit rounding
// and for resampling on the device. Effects keep -4 dBFS: their hard square edges
// overshoot a little once decoded, and a trade plays its click and its coin at once.
inline constexpr double MusicCeilingDbfs = -1.0;
inline constexpr double EffectCeilingDbfs = -4.0;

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

// Scales every channel by one gain so that the clip's loudness is `LoudnessDbfs`, or less
// where that would put a sample above `ceilingDbfs`. `loops` as ClipAnalysis::LoudnessDbfs.
void Level(AudioClip& clip, bool loops, double ceilingDbfs);
// Rounds off the peaks of a sharp transient (a click's snap) so that it carries more
// loudness under the same ceiling: a soft clip of `drive` (1: almost none), keeping the
// loudest sample where it was.
void Soften(AudioClip& clip, double drive);
// Ramps the first and last frames from and to silence; effects only, loops must not dip.
void FadeEdges(AudioClip& clip, double inSeconds, double outSeconds);

} // namespace Mastering

} // namespace synth
