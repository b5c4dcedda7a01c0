/*
 * Checks the bytes WavWriter produces, in memory through Encode and on disk through Write. Small
 * readers pick little-endian numbers and four-letter tags out of the encoded bytes at fixed
 * offsets, and silent clips of several layouts drive the header test. Sample values are tested
 * apart from the header, first through Quantise and then as stored bytes. The file tests work in a
 * temporary folder of their own and take Encode as the reference for what Write must store.
 */
#include "synth/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <ostream>

namespace {

using synth::AudioClip;
using synth::WavWriter;

uint32_t Read32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    // A byte promotes to a signed int, so the top one is cast to uint32_t before shifting;
    // otherwise a value of 128 or more would run into the sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

uint16_t Read16(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string Text(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

AudioClip Silence(int channels, std::size_t frames)
{
    AudioClip clip;
    clip.Channels = channels;
    // Samples are interleaved, so the vector holds frames times channels values: 5 stereo frames
    // make 10 samples.
    clip.Samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
    return clip;
}

struct Layout {
    int Channels;
    std::size_t Frames;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Layout& c, std::ostream* os)
{
    *os << c.Channels << " channel(s), " << c.Frames << " frames";
}

class WavWriterLayoutTest : public ::testing::TestWithParam<Layout> {};

TEST_P(WavWriterLayoutTest, HeaderDescribesTheSixteenBitPcmThatFollows)
{
    const Layout layout = GetParam();
    const std::vector<uint8_t> bytes = WavWriter::Encode(Silence(layout.Channels, layout.Frames));
    // One frame takes two bytes per channel. For Layout{2, 44100} that is 4 bytes a frame, 176400
    // bytes of data and a RIFF size of 176436.
    const auto blockAlign = static_cast<uint32_t>(layout.Channels * 2);
    const auto dataBytes = static_cast<uint32_t>(layout.Frames) * blockAlign;

    ASSERT_EQ(bytes.size(), WavWriter::HeaderBytes + dataBytes);
    EXPECT_EQ(Text(bytes, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, the first 8 bytes, so 36 header
    // bytes remain to be counted with the data.
    EXPECT_EQ(Read32(bytes, 4), 36 + dataBytes);
    EXPECT_EQ(Text(bytes, 8), "WAVE");
    EXPECT_EQ(Text(bytes, 12), "fmt ");
    EXPECT_EQ(Read32(bytes, 16), 16u);
    EXPECT_EQ(Read16(bytes, 20), 1u);
    EXPECT_EQ(Read16(bytes, 22), layout.Channels);
    EXPECT_EQ(Read32(bytes, 24), 44100u);
    EXPECT_EQ(Read32(bytes, 28), 44100u * blockAlign);
    EXPECT_EQ(Read16(bytes, 32), blockAlign);
    EXPECT_EQ(Read16(bytes, 34), 16u);
    EXPECT_EQ(Text(bytes, 36), "data");
    EXPECT_EQ(Read32(bytes, 40), dataBytes);
}

std::string LayoutName(const ::testing::TestParamInfo<Layout>& info)
{
    return (info.param.Channels == 2 ? "Stereo" : "Mono") + std::to_string(info.param.Frames) +
           "Frames";
}

// Layout{1, 0} covers a clip without samples, which must still get a complete header with a data
// size of 0.
INSTANTIATE_TEST_SUITE_P(MonoAndStereo, WavWriterLayoutTest,
                         ::testing::Values(Layout{1, 0}, Layout{1, 3}, Layout{2, 5},
                                           Layout{2, 44100}),
                         LayoutName);

TEST(WavWriterTest, QuantiseRoundsToNearestStepAndClampsBeyondFullScale)
{
    // Full scale is 32767 on both sides, so -32768 does not appear even for -7.0. Halves round
    // away from zero: 0.5 * 32767 = 16383.5 gives 16384, and -0.5 gives -16384.
    const std::vector<std::pair<float, int16_t>> cases = {
        {0.0f, 0},     {1.0f, 32767},   {-1.0f, -32767}, {2.5f, 32767}, {-7.0f, -32767},
        {0.5f, 16384}, {-0.5f, -16384}, {1.0e-6f, 0},    {0.25f, 8192},
    };
    for (const auto& [sample, expected] : cases)
        EXPECT_EQ(WavWriter::Quantise(sample), expected) << "sample " << sample;
}

TEST(WavWriterTest, SamplesAreInterleavedLittleEndianAfterTheHeader)
{
    AudioClip clip;
    clip.Channels = 2;
    clip.Samples = {0.5f, -0.5f, 1.0f, -1.0f};
    const std::vector<uint8_t> bytes = WavWriter::Encode(clip);

    ASSERT_EQ(bytes.size(), WavWriter::HeaderBytes + 8);
    // Read16 returns an unsigned value, so the cast is needed to compare negative samples. Left
    // and right alternate from byte 44, two bytes each.
    EXPECT_EQ(static_cast<int16_t>(Read16(bytes, 44)), 16384);
    EXPECT_EQ(static_cast<int16_t>(Read16(bytes, 46)), -16384);
    EXPECT_EQ(static_cast<int16_t>(Read16(bytes, 48)), 32767);
    EXPECT_EQ(static_cast<int16_t>(Read16(bytes, 50)), -32767);
}

class WavWriterFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so the tests of this fixture do not share
        // one; it is cleared first because an aborted run may have left files in it.
        dir = std::filesystem::temp_directory_path() /
              ("fortydays-wav-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(WavWriterFileTest, WriteStoresExactlyTheEncodedBytes)
{
    AudioClip clip = Silence(1, 100);
    // One sample that is not silent makes the comparison cover audio data as well as zeros.
    clip.Samples[10] = 0.75f;
    const std::filesystem::path path = dir / "clip with  spaces (Loop).wav";

    WavWriter::Write(clip, path);

    std::ifstream file(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. Binary mode matters, since text mode on
    // Windows would alter some byte values while reading.
    const std::vector<uint8_t> stored{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(stored, WavWriter::Encode(clip));
}

TEST_F(WavWriterFileTest, WriteIntoMissingFolderThrowsNamingThePath)
{
    const std::filesystem::path path = dir / "missing" / "clip.wav";
    try {
        WavWriter::Write(Silence(1, 10), path);
        // FAIL returns from the test rather than throwing, so the handler below does not swallow
        // it. An exception of a type unrelated to runtime_error would escape and fail the test as
        // well.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

} // namespace
