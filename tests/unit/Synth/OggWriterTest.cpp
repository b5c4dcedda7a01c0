#include "synth/OggWriter.h"

#include "synth/Catalogue.h"
#include "synth/ClipAnalysis.h"

#include "engine/platform/sdl/ClipStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::ClipStream;
using synth::AudioClip;
using synth::OggWriter;
namespace fs = std::filesystem;

class OggWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir =
            fs::temp_directory_path() / ("fortydays-ogg-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The clip written as Ogg and read back through the game's decoder, as the mixer
    // would play it with `loop`, `frames` frames long.
    std::vector<int16_t> RoundTrip(const AudioClip& clip, size_t frames, bool loop)
    {
        const fs::path file = dir / "clip.ogg";
        OggWriter::Write(clip, file);
        std::string error;
        const auto stream = ClipStream::Open(file, error);
        EXPECT_TRUE(stream) << error;
        if (!stream) return {};
        std::vector<int16_t> out(frames * ClipStream::Channels);
        out.resize(stream->Read(out.data(), frames, loop) * ClipStream::Channels);
        return out;
    }

    // The decoded stereo samples as a clip, for the analysis helpers.
    static AudioClip AsClip(const std::vector<int16_t>& samples, size_t from, size_t frames)
    {
        AudioClip clip;
        clip.Channels = ClipStream::Channels;
        for (size_t i = from * 2; i < (from + frames) * 2; ++i)
            clip.Samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
        return clip;
    }

    fs::path dir;
};

AudioClip Tone(int channels, double seconds)
{
    AudioClip clip;
    clip.Channels = channels;
    const auto frames = static_cast<size_t>(AudioClip::FramesIn(seconds));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            clip.Samples.push_back(
                0.4f * static_cast<float>(std::sin(2 * 3.14159265 * 441.0 * f / 44100.0)));
    return clip;
}

TEST_F(OggWriterTest, DecodesToTheClipsLengthToTheSample)
{
    for (const int channels : {1, 2}) {
        const AudioClip clip = Tone(channels, 0.731);
        const auto decoded = RoundTrip(clip, clip.Frames() + 5000, false);
        EXPECT_EQ(decoded.size() / ClipStream::Channels, clip.Frames()) << channels << " ch";
    }
}

TEST_F(OggWriterTest, SameClipSameBytes)
{
    const AudioClip clip = Tone(2, 0.2);
    EXPECT_EQ(OggWriter::Encode(clip), OggWriter::Encode(clip));
}

// The game's music loops: after encoding, the join from the last sample back to the
// first must be no larger a jump than the music makes anywhere inside, and the second
// time round must be the first, sample for sample.
TEST_F(OggWriterTest, MusicLoopsWrapWithoutASeam)
{
    for (const synth::ClipEntry& entry : synth::Catalogue::Entries()) {
        if (!entry.Loops || !entry.Path.starts_with("Music/")) continue;
        const AudioClip clip = entry.Render();
        const size_t frames = clip.Frames();
        const auto played = RoundTrip(clip, 2 * frames + 1000, true);
        ASSERT_EQ(played.size(), (2 * frames + 1000) * ClipStream::Channels) << entry.Path;
        for (size_t i = 0; i < 1000 * ClipStream::Channels; ++i)
            ASSERT_EQ(played[frames * ClipStream::Channels + i], played[i]) << entry.Path;
        const AudioClip once = AsClip(played, 0, frames);
        const double inside = synth::ClipAnalysis::StepQuantile(once, 0.999);
        EXPECT_LE(synth::ClipAnalysis::SeamStep(once), inside) << entry.Path;
    }
}

} // namespace
