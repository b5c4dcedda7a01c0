/*
 * Renders the clips of the synthesiser's catalogue and measures them, without going through an
 * encoded audio file. The catalogue's paths are first matched against the list the game loads;
 * then a suite parametrised by catalogue index checks each clip's layout, level, ends and
 * repeatability. The last test picks single effects by path and checks that pitch, brightness and
 * length fit what they stand for. Rendering goes through one cache, so clips are shared between
 * checks and must not be changed.
 */
#include "synth/Catalogue.h"

#include "Define/ClipPaths.h"
#include "synth/ClipAnalysis.h"
#include "synth/Mastering.h"
#include "synth/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using synth::AudioClip;
using synth::ClipEntry;
using synth::WavWriter;
namespace ClipAnalysis = synth::ClipAnalysis;

const std::vector<ClipEntry>& Entries()
{
    return synth::Catalogue::Entries();
}

// Each test runs in its own process and renders only the clips it looks at, once.
const AudioClip& Rendered(std::size_t index)
{
    // A map keeps references to its elements valid when others are inserted, so a test may hold
    // several clips at once while more are rendered.
    static std::map<std::size_t, AudioClip> cache;
    auto found = cache.find(index);
    if (found == cache.end()) found = cache.emplace(index, Entries()[index].Render()).first;
    return found->second;
}

// An unknown path throws, which GoogleTest reports as a failure of the calling test.
const AudioClip& ClipAt(std::string_view path)
{
    for (std::size_t i = 0; i < Entries().size(); ++i)
        if (Entries()[i].Path == path) return Rendered(i);
    throw std::out_of_range(std::string(path));
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The length is compared first because the subtraction is unsigned: a text shorter than the
    // suffix would wrap round to a huge offset and make substr throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

TEST(CatalogueTest, PathsAreExactlyTheOnesTheGameLoads)
{
    const std::vector<std::string_view> expected(ClipPaths::All.begin(), ClipPaths::All.end());
    std::vector<std::string_view> actual;
    for (const ClipEntry& entry : Entries())
        actual.push_back(entry.Path);
    // Vectors compare element by element, so the order and any duplicates must agree as well as
    // the names.
    EXPECT_EQ(actual, expected);
    for (const ClipEntry& entry : Entries())
        EXPECT_EQ(entry.FileName(), std::string(entry.Path) + ".ogg");
}

// The parameter is an index into Entries().
class ClipTest : public ::testing::TestWithParam<std::size_t> {
protected:
    const ClipEntry& Entry() const { return Entries()[GetParam()]; }
    const AudioClip& Clip() const { return Rendered(GetParam()); }
};

TEST_P(ClipTest, LayoutFollowsTheClipsKind)
{
    if (Entry().Path.starts_with("Music/")) {
        EXPECT_TRUE(Entry().Loops);
        EXPECT_EQ(Clip().Channels, 2);
        EXPECT_GE(Clip().Seconds(), 30.0);
    } else {
        // The name decides the layout: an effect ending in _stereo has two channels, any other has
        // one, and _loop anywhere in the path means that it loops.
        EXPECT_EQ(Clip().Channels, EndsWith(Entry().Path, "_stereo") ? 2 : 1);
        EXPECT_EQ(Entry().Loops, Entry().Path.find("_loop") != std::string_view::npos);
        EXPECT_GT(Clip().Seconds(), 0.05);
        EXPECT_LT(Clip().Seconds(), 3.0);
    }
}

// Every clip sits at the one loudness, unless its ceiling holds it below; and no clip
// reaches above the ceiling of its kind.
TEST_P(ClipTest, IsLevelledUnderItsCeiling)
{
    const double ceilingDbfs = Entry().Path.starts_with("Music/")
                                   ? synth::Mastering::MusicCeilingDbfs
                                   : synth::Mastering::EffectCeilingDbfs;
    // Decibels become amplitude as 10^(dB/20), so -20 dBFS would be 0.1. Quantising the ceiling
    // like the samples puts both in the same integer steps, and the checks below allow one step
    // for rounding.
    const int16_t ceiling =
        WavWriter::Quantise(static_cast<float>(std::pow(10.0, ceilingDbfs / 20.0)));
    int peak = 0;
    for (float s : Clip().Samples)
        peak = std::max(peak, std::abs(WavWriter::Quantise(s)));
    EXPECT_LE(peak, ceiling + 1) << "louder than " << ceilingDbfs << " dBFS";
    const double loudness = ClipAnalysis::LoudnessDbfs(Clip(), Entry().Loops);
    // A peak more than one step below the ceiling shows that the ceiling is not what holds the
    // clip, so its loudness must hit the target within 0.1 dB. At the ceiling it may be quieter,
    // but not louder.
    if (peak < ceiling - 1)
        EXPECT_NEAR(loudness, synth::Mastering::LoudnessDbfs, 0.1);
    else
        EXPECT_LT(loudness, synth::Mastering::LoudnessDbfs + 0.1);
}

// A loop whose end does not continue into its start clicks once per repeat, so the jump
// across the loop point must be as small as the ordinary jumps inside the clip; a one-shot
// must begin and end on silence instead.
TEST_P(ClipTest, EndsWithoutAClick)
{
    const AudioClip& clip = Clip();
    if (Entry().Loops) {
        // A quantile is used and not the largest step, so that a few sharp attacks inside the clip
        // cannot excuse a jump at the seam.
        EXPECT_LE(ClipAnalysis::SeamStep(clip), ClipAnalysis::StepQuantile(clip, 0.99));
        return;
    }
    for (int c = 0; c < clip.Channels; ++c) {
        EXPECT_EQ(WavWriter::Quantise(clip.At(0, c)), 0);
        EXPECT_EQ(WavWriter::Quantise(clip.At(clip.Frames() - 1, c)), 0);
    }
}

TEST_P(ClipTest, RendersTheSameBytesTwice)
{
    // Compares a fresh render with the cached one, so a render that depended on leftover state or
    // an unfixed random seed would show up here.
    EXPECT_EQ(WavWriter::Encode(Entry().Render()), WavWriter::Encode(Clip()));
}

// GoogleTest does not take slashes in test names and needs each name to be unique, so only letters
// and digits are kept and two paths must differ in more than punctuation. The cast keeps isalnum
// defined where char is signed.
std::string ClipName(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    for (char c : Entries()[info.param].Path)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ClipTest, ::testing::Range<std::size_t>(0, Entries().size()),
                         ClipName);

TEST(CatalogueTest, EffectsSoundLikeTheirNames)
{
    const AudioClip& off = ClipAt("Sounds/BUTTON_Plastic_Light_Switch_Off_mono");
    const AudioClip& on = ClipAt("Sounds/BUTTON_Plastic_Light_Switch_On_mono");
    EXPECT_GT(ClipAnalysis::BrightnessHz(on), 1.3 * ClipAnalysis::BrightnessHz(off));

    const AudioClip& jump = ClipAt("Sounds/8BIT_RETRO_Jump_Glide_Up_Bright_Quick_mono");
    EXPECT_NEAR(jump.Seconds(), 0.15, 0.03);
    // The end of the jump must have more than twice the frequency of its start, a rise of over an
    // octave.
    EXPECT_GT(ClipAnalysis::ZeroCrossingHz(jump, 0.10, 0.14),
              2.0 * ClipAnalysis::ZeroCrossingHz(jump, 0.0, 0.03));

    const AudioClip& coin = ClipAt("Sounds/8BIT_RETRO_Coin_Collect_Two_Note_Twinkle_mono");
    // The windows leave out the change of note between 0.065 and 0.08 seconds. One cycle more or
    // less in a window of 60 ms is about 17 Hz, which the tolerance of 30 has room for.
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(coin, 0.005, 0.065), 987.8, 30.0); // B5
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(coin, 0.08, 0.2), 1318.5, 30.0);   // E6

    // The two cues of bad news fall in pitch; the game's end falls further and lasts longer.
    const AudioClip& bad = ClipAt("Sounds/8BIT_RETRO_Bad_News_Two_Note_Down_mono");
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(bad, 0.01, 0.1), 659.3, 25.0); // E5
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(bad, 0.12, 0.2), 466.2, 25.0); // A#4
    const AudioClip& over = ClipAt("Sounds/8BIT_RETRO_Game_Over_Falling_Phrase_mono");
    // From 392 to 196 Hz is a full octave, against a ratio of about 1.4 for the bad news.
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(over, 0.01, 0.19), 392.0, 15.0); // G4
    EXPECT_NEAR(ClipAnalysis::ZeroCrossingHz(over, 0.62, 0.9), 196.0, 10.0);  // G3
    EXPECT_GT(over.Seconds(), 3 * bad.Seconds());

    const AudioClip& movement = ClipAt("Sounds/8BIT_RETRO_Movement_Effect_Deep_loop_mono");
    EXPECT_LT(ClipAnalysis::BrightnessHz(movement), 400.0);
}

} // namespace
