#pragma once

#include "synth/AudioClip.h"
#include "synth/Mastering.h"
#include "synth/StereoBuffer.h"

#include <cstddef>
#include <cstdint>

namespace synth {

// A music loop is a row of equally long chords. `play(index, start)` sets chord `index` at
// frame `start`; every chord is played twice, the first pass ending at `preRoll` and the
// second starting there, so the second pass, the one kept, already holds the notes and
// tails that the loop's end leaves over its own start.
template <class PlayChord>
void ArrangeTwice(std::size_t chords, int64_t chordFrames, int64_t preRoll, PlayChord play)
{
    const int64_t loopFrames = chordFrames * static_cast<int64_t>(chords);
    for (const int64_t offset : {preRoll - loopFrames, preRoll}) {
        for (std::size_t i = 0; i < chords; ++i)
            play(i, offset + static_cast<int64_t>(i) * chordFrames);
    }
}

// The mixed two passes as the finished loop: the last pass, turned to a quiet start and
// levelled.
inline AudioClip FinishLoop(const StereoBuffer& mix, int64_t loopFrames)
{
    AudioClip clip = Mastering::KeepLastLoop(mix, loopFrames);
    Mastering::RotateToQuietStart(clip, 0.02);
    Mastering::Level(clip, true, Mastering::MusicCeilingDbfs);
    return clip;
}

} // namespace synth
