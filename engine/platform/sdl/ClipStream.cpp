/*
 * Pulls sound from a Vorbis decoder or a WAV held in memory, through an SDL conversion stream
 * where the format needs one, into the caller's buffer. Open settles the source first and the
 * conversion second, and reading and seeking then branch on those two choices. Read drains
 * converted sound before it fetches more raw bytes, flushes the converter at the source's end, and
 * only then wraps or stops.
 */
#include "engine/platform/sdl/ClipStream.h"

#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr int mixerBytesPerFrame = ClipStream::Channels * 2;

} // namespace

std::unique_ptr<ClipStream> ClipStream::Open(const std::filesystem::path& file, std::string& error)
{
    auto stream = std::make_unique<ClipStream>(Key{});
    SDL_AudioSpec from{};
    if (!stream->OpenOgg(file, from) && !stream->OpenWav(file, from)) {
        error = "cannot decode " + file.string() + " (neither Ogg Vorbis nor WAV)";
        return nullptr;
    }
    if (!stream->Convert(from)) {
        error = SdlError("cannot convert " + file.string());
        return nullptr;
    }
    return stream;
}

std::optional<std::vector<int16_t>> ClipStream::DecodeWhole(const std::filesystem::path& file,
                                                            std::string& error)
{
    const auto stream = Open(file, error);
    if (!stream) return std::nullopt;
    std::vector<int16_t> samples;
    constexpr size_t piece = 4096;
    for (;;) {
        const size_t at = samples.size();
        samples.resize(at + piece * Channels);
        const size_t got = stream->Read(samples.data() + at, piece, false);
        samples.resize(at + got * Channels);
        // A short read ends the clip. 10000 frames arrive as 4096, 4096 and 1808, and the resize
        // above has already trimmed the unused tail, leaving 20000 samples.
        if (got < piece) return samples;
    }
}

ClipStream::~ClipStream()
{
    if (ogg) ov_clear(&vorbis);
    if (convert) SDL_FreeAudioStream(convert);
}

bool ClipStream::OpenOgg(const std::filesystem::path& file, SDL_AudioSpec& from)
{
    if (ov_fopen(file.c_str(), &vorbis) != 0) return false;
    // Set only after a successful open, because the destructor uses it to decide whether there is
    // a decoder to clear.
    ogg = true;
    const vorbis_info* info = ov_info(&vorbis, -1);
    from.format = AUDIO_S16SYS;
    from.channels = static_cast<Uint8>(info->channels);
    from.freq = static_cast<int>(info->rate);
    return true;
}

bool ClipStream::OpenWav(const std::filesystem::path& file, SDL_AudioSpec& from)
{
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &from, &buffer, &length)) return false;
    wav.assign(buffer, buffer + length);
    SDL_FreeWAV(buffer);
    return true;
}

// Sets up the conversion from the file's format, or none when it already is the mixer's.
bool ClipStream::Convert(const SDL_AudioSpec& from)
{
    sourceRate = from.freq;
    // Bytes for one sample of every channel: 16-bit mono gives 16 / 8 * 1 = 2, 32-bit stereo gives
    // 8. SeekSource relies on it to land on frame boundaries.
    sourceBytesPerFrame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    if (sourceBytesPerFrame <= 0 || from.freq <= 0) return false;
    if (from.format == AUDIO_S16SYS && from.channels == Channels && from.freq == Rate) return true;
    convert =
        SDL_NewAudioStream(from.format, from.channels, from.freq, AUDIO_S16SYS, Channels, Rate);
    return convert != nullptr;
}

size_t ClipStream::Read(int16_t* out, size_t frames, bool loop)
{
    size_t got = 0;
    bool passGaveSound = false;
    char piece[4096];
    while (got < frames) {
        const size_t wanted = (frames - got) * mixerBytesPerFrame;
        if (convert) {
            if (const int ready = SDL_AudioStreamAvailable(convert); ready > 0) {
                const int n = SDL_AudioStreamGet(
                    convert, out + got * Channels,
                    static_cast<int>(std::min<size_t>(static_cast<size_t>(ready), wanted)));
                if (n <= 0) break;
                got += static_cast<size_t>(n) / mixerBytesPerFrame;
                passGaveSound = true;
                continue;
            }
        }
        // Raw bytes bound for the converter have no fixed relation to the space left in `out`, so
        // a full piece is fetched. Without a converter they are copied straight there, and the
        // limit keeps the copy inside the buffer.
        const size_t limit = convert ? sizeof piece : std::min(sizeof piece, wanted);
        const size_t n = ReadSource(piece, limit);
        if (n > 0) {
            if (convert) {
                SDL_AudioStreamPut(convert, piece, static_cast<int>(n));
            } else {
                std::memcpy(out + got * Channels, piece, n);
                got += n / mixerBytesPerFrame;
                passGaveSound = true;
            }
            continue;
        }
        // The converter can hold back its last samples until it is flushed. The flag makes this
        // happen once per pass; the loop then drains what came out before it considers wrapping.
        if (convert && !flushed) {
            SDL_AudioStreamFlush(convert);
            flushed = true;
            continue;
        }
        // A clip that gives nothing at all would wrap for ever.
        if (!loop || !passGaveSound) break;
        passGaveSound = false;
        SeekSource(0);
    }
    return got;
}

void ClipStream::Seek(double seconds)
{
    SeekSource(seconds);
}

size_t ClipStream::ReadSource(char* into, size_t bytes)
{
    if (!ogg) {
        // The subtraction cannot go below zero: reads stop at the end, and SeekSource keeps the
        // position within the data.
        const size_t n = std::min(bytes, wav.size() - wavAt);
        std::memcpy(into, wav.data() + wavAt, n);
        wavAt += n;
        return n;
    }
    constexpr int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    for (;;) {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's byte order, matching the AUDIO_S16SYS
        // that OpenOgg reports.
        const long n = ov_read(&vorbis, into, static_cast<int>(bytes), bigEndian, 2, 1, &section);
        // A hole in the stream is skipped; any other error ends the clip.
        if (n == OV_HOLE) continue;
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
}

void ClipStream::SeekSource(double seconds)
{
    // Drops sound converted from the old position, and lets the end of the next pass be flushed
    // again.
    if (convert) {
        SDL_AudioStreamClear(convert);
        flushed = false;
    }
    seconds = std::max(0.0, seconds);
    if (ogg) {
        const double length = ov_time_total(&vorbis, -1);
        if (length > 0) seconds = std::fmod(seconds, length);
        // Whole samples, so the start of a loop is its very first sample.
        ov_pcm_seek(&vorbis, static_cast<ogg_int64_t>(std::floor(seconds * sourceRate)));
        return;
    }
    const size_t frames = sourceBytesPerFrame > 0 ? wav.size() / sourceBytesPerFrame : 0;
    // Wraps by whole frames, so the channels stay in step. In a 2-second clip at 44100 Hz, seeking
    // to 3 seconds gives 132300 % 88200 = 44100, one second in.
    const size_t frame =
        frames ? static_cast<size_t>(std::floor(seconds * sourceRate)) % frames : 0;
    wavAt = frame * static_cast<size_t>(sourceBytesPerFrame);
}

} // namespace engine
