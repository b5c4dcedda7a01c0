#pragma once

#include "synth/AudioClip.h"

namespace synth {

// Numbers that stand in for listening: loudness, pitch and brightness of a clip, and how
// smoothly a loop joins its end to its start.
namespace ClipAnalysis {

double PeakDbfs(const AudioClip& clip);
double RmsDbfs(const AudioClip& clip);
// How loud a clip sounds, as an rms level: a loop over its whole length, as it is heard
// over and over; a one-shot over its loudest 400 ms (the whole clip when shorter), the
// span the ear sums a short sound over.
double LoudnessDbfs(const AudioClip& clip, bool loops);
// Pitch estimate of channel 0 between two times, from its sign changes.
double ZeroCrossingHz(const AudioClip& clip, double fromSeconds, double toSeconds);
// A rough spectral centre: the rms of the first difference over the rms of the signal,
// converted to the frequency of a sine with the same ratio.
double BrightnessHz(const AudioClip& clip);
// The largest jump, over all channels, from the last frame back to the first.
double SeamStep(const AudioClip& clip);
// The given quantile (0 to 1) of the frame-to-frame jumps inside the clip.
double StepQuantile(const AudioClip& clip, double quantile);

} // namespace ClipAnalysis

} // namespace synth
