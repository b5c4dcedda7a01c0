#pragma once

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A sound file read piece by piece in the mixer's one format: 16-bit stereo at 44.1 kHz,
// interleaved. Ogg Vorbis is decoded with libvorbisfile, WAV read with SDL's own reader;
// other rates and channel counts go through an SDL audio stream. Not thread-safe: the
// mixer reads it under its device lock.
class ClipStream {
public:
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;

    // None, with the reason in `error`, when the file is neither format or is damaged.
    [[nodiscard]] static std::unique_ptr<ClipStream> Open(const std::filesystem::path& file,
                                                          std::string& error);
    // The whole file at once, for the short sounds that are kept decoded.
    static std::optional<std::vector<int16_t>> DecodeWhole(const std::filesystem::path& file,
                                                           std::string& error);

private:
    struct Key {};

public:
    // Only through Open.
    explicit ClipStream(Key) {}
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;
    ~ClipStream();

    // Up to `frames` frames into `out`; fewer only at the end of a clip that does not
    // loop. A looping clip wraps from its last sample to its first, so a loop written
    // to join itself plays without a seam.
    size_t Read(int16_t* out, size_t frames, bool loop);
    // Goes to `seconds` into the clip (wrapped into its length).
    void Seek(double seconds);

private:
    // Whether the file is of that kind; `from` receives its format.
    bool OpenOgg(const std::filesystem::path& file, SDL_AudioSpec& from);
    bool OpenWav(const std::filesystem::path& file, SDL_AudioSpec& from);
    bool Convert(const SDL_AudioSpec& from);
    // Raw bytes in the file's own format; 0 at its end.
    size_t ReadSource(char* into, size_t bytes);
    void SeekSource(double seconds);

    bool ogg = false;
    OggVorbis_File vorbis{};
    std::vector<uint8_t> wav;
    size_t wavAt = 0;
    int sourceBytesPerFrame = 0;
    int sourceRate = Rate;
    SDL_AudioStream* convert = nullptr; // none when the file is in the mixer's format
    bool flushed = false;
};

} // namespace engine
