#pragma once

#include "synth/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// Canonical 44-byte-header RIFF/WAVE files with 16-bit little-endian PCM, the plainest
// form every decoder reads.
class WavWriter {
public:
    static constexpr std::size_t HeaderBytes = 44;

    // Rounds to the nearest 16-bit step; values beyond full scale are clamped.
    static int16_t Quantise(float sample);
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // Throws std::runtime_error naming the path when the file cannot be written whole.
    static void Write(const AudioClip& clip, const std::filesystem::path& path);
};

} // namespace synth
