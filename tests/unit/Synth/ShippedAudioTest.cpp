// The audio files as the build wrote them and the game's decoder reads them: what the
// player hears, after the encoder's rounding and overshoot, not the synthesiser's floats.
#include "synth/AudioClip.h"
#include "synth/Catalogue.h"
#include "synth/ClipAnalysis.h"

#include "engine/platform/sdl/ClipStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::ClipStream;
using synth::AudioClip;
namespace ClipAnalysis = synth::ClipAnalysis;

// Decoded samples at or beyond this are clipped: the mixer's format can go no further.
constexpr int FullScale = 32767;

const std::vector<int16_t>& Decoded(std::string_view path)
{
    static std::map<std::string, std::vector<int16_t>, std::less<>> cache;
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    const std::filesystem::path file =
        std::filesystem::path(FORTYDAYS_GENERATED_RESOURCES) / (std::string(path) + ".ogg");
    std::string error;
    auto samples = ClipStream::DecodeWhole(file, error);
    EXPECT_TRUE(samples) << file << ": " << error;
    return cache.emplace(std::string(path), samples ? std::move(*samples) : std::vector<int16_t>{})
        .first->second;
}

AudioClip AsClip(const std::vector<int16_t>& samples)
{
    AudioClip clip;
    clip.Channels = ClipStream::Channels;
    clip.Samples.reserve(samples.size());
    for (int16_t s : samples)
        clip.Samples.push_back(static_cast<float>(s) / 32768.0f);
    return clip;
}

int Clipped(const std::vector<int16_t>& samples)
{
    return static_cast<int>(std::count_if(samples.begin(), samples.end(),
                                          [](int16_t s) { return std::abs(s) >= FullScale; }));
}

double MusicLoudness()
{
    double sum = 0;
    int tracks = 0;
    for (const synth::ClipEntry& entry : synth::Catalogue::Entries()) {
        if (!entry.Path.starts_with("Music/")) continue;
        sum += ClipAnalysis::LoudnessDbfs(AsClip(Decoded(entry.Path)), entry.Loops);
        ++tracks;
    }
    return tracks ? sum / tracks : -300.0;
}

class ShippedClip : public ::testing::TestWithParam<std::size_t> {
protected:
    const synth::ClipEntry& Entry() const { return synth::Catalogue::Entries()[GetParam()]; }
};

TEST_P(ShippedClip, NeverReachesFullScale)
{
    const std::vector<int16_t>& samples = Decoded(Entry().Path);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(Clipped(samples), 0) << "peak " << ClipAnalysis::PeakDbfs(AsClip(samples)) << " dBFS";
}

// Music plays all the time and effects over it: an effect a good deal louder startles,
// one a good deal quieter is lost.
TEST_P(ShippedClip, SitsNearTheMusicsLoudness)
{
    const double loudness =
        ClipAnalysis::LoudnessDbfs(AsClip(Decoded(Entry().Path)), Entry().Loops);
    EXPECT_NEAR(loudness, MusicLoudness(), 3.0);
}

std::string ClipName(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    for (char c : synth::Catalogue::Entries()[info.param].Path)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryClip, ShippedClip,
                         ::testing::Range<std::size_t>(0, synth::Catalogue::Entries().size()),
                         ClipName);

// Effects the game starts in the same frame: the mixer adds them up.
struct Together {
    const char* name;
    std::vector<std::string_view> clips;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Together& c, std::ostream* os)
{
    *os << c.name;
}

class PlayedTogether : public ::testing::TestWithParam<Together> {};

TEST_P(PlayedTogether, StayUnderFullScale)
{
    std::vector<int32_t> sum;
    for (std::string_view clip : GetParam().clips) {
        const std::vector<int16_t>& samples = Decoded(clip);
        ASSERT_FALSE(samples.empty()) << clip;
        sum.resize(std::max(sum.size(), samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i)
            sum[i] += samples[i];
    }
    const auto clipped =
        std::count_if(sum.begin(), sum.end(), [](int32_t s) { return std::abs(s) >= FullScale; });
    EXPECT_EQ(clipped, 0);
}

constexpr std::string_view On = "Sounds/BUTTON_Plastic_Light_Switch_On_mono";

INSTANTIATE_TEST_SUITE_P(
    ShippedAudioTest, PlayedTogether,
    ::testing::Values(
        // 确定 in the trade dialog clicks and, when goods changed hands, rings the coin.
        Together{"TradeClickAndCoin", {On, "Sounds/8BIT_RETRO_Coin_Collect_Two_Note_Twinkle_mono"}},
        // A confirmed report that costs the player opens the next one with bad news.
        Together{"ConfirmClickAndBadNews", {On, "Sounds/8BIT_RETRO_Bad_News_Two_Note_Down_mono"}},
        Together{"ConfirmClickAndGameOver",
                 {On, "Sounds/8BIT_RETRO_Game_Over_Falling_Phrase_mono"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
