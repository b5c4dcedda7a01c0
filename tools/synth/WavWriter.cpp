/*
 * Encodes a clip as a complete WAV image in memory, then hands it to the file writer in one piece.
 * Encode appends the header fields in file order and the samples after them, with the Put helpers
 * fixing the byte order whatever the host uses. Sizes are computed first because the header
 * precedes the data it describes.
 */
#include "synth/WavWriter.h"

#include "files/FileBytes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace synth {

namespace {

constexpr uint16_t PcmFormat = 1;
constexpr uint16_t BitsPerSample = 16;

void PutText(std::vector<uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

} // namespace

int16_t WavWriter::Quantise(float sample)
{
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetrical: -1 becomes -32767, and +1 still fits in 16
    // bits.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<uint8_t> WavWriter::Encode(const AudioClip& clip)
{
    const auto channels = static_cast<uint16_t>(clip.Channels);
    const uint16_t blockAlign = channels * (BitsPerSample / 8);
    const auto dataBytes = static_cast<uint32_t>(clip.Frames() * blockAlign);
    std::vector<uint8_t> out;
    out.reserve(HeaderBytes + dataBytes);
    PutText(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and this field, hence 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, PcmFormat);
    Put16(out, channels);
    Put32(out, AudioClip::SampleRate);
    Put32(out, AudioClip::SampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, BitsPerSample);
    PutText(out, "data");
    Put32(out, dataBytes);
    const std::size_t samples = clip.Frames() * channels;
    for (std::size_t i = 0; i < samples; ++i)
        Put16(out, static_cast<uint16_t>(Quantise(clip.Samples[i])));
    return out;
}

void WavWriter::Write(const AudioClip& clip, const std::filesystem::path& path)
{
    tools::WriteFile(path, Encode(clip));
}

} // namespace synth
