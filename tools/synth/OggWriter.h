#pragma once

#include "synth/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

// Ogg Vorbis files through libvorbisenc, at a fixed quality and stream serial number so
// that the same clip always encodes to the same bytes. The decoded length is the clip's
// own to the sample (Ogg's granule positions carry it), so a loop wraps where it was
// written to.
class OggWriter {
public:
    // Vorbis's quality scale (-0.1 to 1): 0.4 is about 128 kbit/s for stereo music, where
    // the loops sound as they were synthesised.
    static constexpr float Quality = 0.4f;

    // Throws std::runtime_error if the encoder refuses the clip's layout.
    static std::vector<uint8_t> Encode(const AudioClip& clip, float quality = Quality);
    // Throws std::runtime_error naming the path when the file cannot be written whole.
    static void Write(const AudioClip& clip, const std::filesystem::path& path);
};

} // namespace synth
