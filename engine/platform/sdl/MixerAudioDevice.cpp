/*
 * Mixes the game's sounds for SDL from two lists. The voices record what each source is playing
 * and when it began, and are followed by the clock; the tracks are what the callback mixes, and
 * are changed under the device lock. Play adds a voice and, with a device open, a track for it,
 * while a shot becomes a track alone. Close drops the tracks but keeps the voices, from which Open
 * builds new tracks at their clock positions.
 */
#include "engine/platform/sdl/MixerAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Shots beyond this many at once take the place of the oldest.
constexpr size_t shotLimit = 16;

// While it is alive, standard error goes nowhere. ALSA's library prints a screenful of
// its own configuration errors on a machine without sound hardware; the one line that
// matters is SDL's message, which the device logs itself.
class QuietStandardError {
public:
    QuietStandardError()
    {
        // Text buffered before this point still belongs on the real standard error, so it is
        // written out before the descriptor is swapped.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        // Redirects only when the original was saved, since otherwise the destructor could not put
        // it back.
        if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError()
    {
        // Flushed while the sink is still in place, so that noise left in the buffer does not
        // surface once standard error is restored.
        std::fflush(stderr);
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

// Holds the device's lock: the callback never sees a half-changed mix.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device(device)
    {
        // Device 0 means closed: there is no callback to keep out, so the lock does nothing.
        if (device) SDL_LockAudioDevice(device);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
    ~AudioLock()
    {
        if (device) SDL_UnlockAudioDevice(device);
    }

private:
    SDL_AudioDeviceID device;
};

} // namespace

MixerAudioDevice::~MixerAudioDevice()
{
    // The device goes before the subsystem, and closing it ends the callback, which uses this
    // object's tracks and buffers.
    Close();
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::Open()
{
    if (device) return;
    // The subsystem is started once and stays up across reopenings, matching the single quit in
    // the destructor.
    if (!subsystem) {
        bool started = false;
        {
            QuietStandardError quiet;
            started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        if (!started) {
            Warn(SdlError("no audio system"));
            return;
        }
        subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = ClipStream::Rate;
    want.format = AUDIO_S16SYS;
    want.channels = ClipStream::Channels;
    // Counted in frames, so one callback asks for 2048 times Channels 16-bit values.
    want.samples = 2048;
    want.callback = &MixerAudioDevice::Callback;
    want.userdata = this;
    {
        QuietStandardError quiet;
        // No changes allowed: SDL converts the one format to whatever the hardware takes.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (!device) {
        Warn(SdlError("no audio device"));
        return;
    }
    // SDL opens a device paused, so the tracks are in place before the first callback. With a
    // manual clock it stays paused and Advance does the mixing.
    for (const Voice& voice : voices)
        StartTrack(voice, ClockPosition(voice));
    if (!manual) SDL_PauseAudioDevice(device, 0);
}

void MixerAudioDevice::Close()
{
    if (!device) return;
    // Returns once the callback has stopped for good, so the tracks can be cleared without the
    // lock. The voices stay, for the next Open.
    SDL_CloseAudioDevice(device);
    device = 0;
    tracks.clear();
}

void MixerAudioDevice::OnDeviceEvent(const SDL_AudioDeviceEvent& event)
{
    if (event.iscapture) return;
    // SDL reports removal only for a device that is open, which can only be ours.
    if (event.type == SDL_AUDIODEVICEREMOVED) {
        Close();
        Open();
    } else if (event.type == SDL_AUDIODEVICEADDED && !device && subsystem) {
        Open();
    }
}

void MixerAudioDevice::Warn(const std::string& reason)
{
    if (warned) return;
    warned = true;
    LogWarning(reason + "; the game runs without sound");
}

void MixerAudioDevice::Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted)
{
    // Keeps a source to one voice at most. Shots of the same source play on.
    Stop(source);
    voices.push_back({&source, clip, loop, muted, Now()});
    StartTrack(voices.back(), 0);
}

// A single, non-looping voice that was interrupted by a device change is not resumed
// midway: it is a short sound whose moment has passed.
void MixerAudioDevice::StartTrack(const Voice& voice, double fromSeconds)
{
    // The voice is already recorded, so Open starts its track when a device appears.
    if (!device) return;
    Track track;
    track.source = voice.source;
    track.own = true;
    track.loop = voice.loop;
    track.muted = voice.muted;
    track.gain = GainOf(*voice.source);
    if (voice.loop) {
        std::string error;
        // The file is opened and sought before the lock is taken, so that slow reading does not
        // hold up the callback.
        track.stream = ClipStream::Open(voice.clip.file, error);
        if (!track.stream) {
            LogWarning("cannot play " + voice.clip.path + ": " + error);
            return;
        }
        if (fromSeconds > 0) track.stream->Seek(fromSeconds);
    } else {
        if (fromSeconds > 0) return;
        track.decoded = Decoded(voice.clip);
        if (!track.decoded) return;
    }
    AudioLock lock(device);
    tracks.push_back(std::move(track));
}

void MixerAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted)
{
    // A shot played while muted stays silent for good, so it need not play at all.
    if (!device || muted) return;
    auto decoded = Decoded(clip);
    if (!decoded) return;
    AudioLock lock(device);
    // The callback only marks tracks as finished; clearing them out here keeps ended shots from
    // counting towards the limit.
    std::erase_if(tracks, [](const Track& t) { return t.finished; });
    const auto shots =
        std::count_if(tracks.begin(), tracks.end(), [](const Track& t) { return !t.own; });
    // New tracks go to the back, so the first shot found is the oldest: with 16 sounding, the next
    // one replaces it. Sources' own voices are neither counted nor removed.
    if (static_cast<size_t>(shots) >= shotLimit)
        tracks.erase(
            std::find_if(tracks.begin(), tracks.end(), [](const Track& t) { return !t.own; }));
    Track shot;
    shot.source = &source;
    shot.gain = GainOf(source);
    shot.decoded = std::move(decoded);
    tracks.push_back(std::move(shot));
}

void MixerAudioDevice::SetMuted(AudioSource& source, bool muted)
{
    // The voice remembers the setting too, so that a track rebuilt after a device change starts
    // out muted or not as it should.
    if (Voice* voice = VoiceOf(source)) voice->muted = muted;
    AudioLock lock(device);
    for (Track& track : tracks)
        if (track.source == &source) track.muted = muted;
}

int32_t MixerAudioDevice::GainOf(const AudioSource& source)
{
    // Rounds to the nearest of 1024 steps: volume 0.5 gives 512 and volume 1 gives 1024.
    return static_cast<int32_t>(std::lround(source.Volume() * UnitGain));
}

void MixerAudioDevice::SetVolume(AudioSource& source, float)
{
    // Read from the source rather than the argument, so the source must already hold its new
    // volume.
    const int32_t gain = GainOf(source);
    AudioLock lock(device);
    for (Track& track : tracks)
        if (track.source == &source) track.gain = gain;
}

void MixerAudioDevice::Stop(AudioSource& source)
{
    if (!VoiceOf(source)) return;
    std::erase_if(voices, [&](const Voice& v) { return v.source == &source; });
    // Declared before the lock and so destroyed after it is released: the stream is closed without
    // making the callback wait.
    std::unique_ptr<ClipStream> closing;
    AudioLock lock(device);
    for (Track& track : tracks)
        if (track.source == &source && track.own) {
            closing = std::move(track.stream);
            track.finished = true;
        }
    std::erase_if(tracks, [](const Track& t) { return t.finished; });
}

double MixerAudioDevice::Position(const AudioSource& source)
{
    // The clock, not the mix: it goes on while the device is closed, and a reopened
    // device takes the music up from it.
    const auto it = std::find_if(voices.begin(), voices.end(),
                                 [&](const Voice& v) { return v.source == &source; });
    return it == voices.end() ? 0 : ClockPosition(*it);
}

void MixerAudioDevice::Forget(AudioSource& source)
{
    // Removes the voice and its track; the shots go below. After that no pointer to the source is
    // left here.
    Stop(source);
    AudioLock lock(device);
    std::erase_if(tracks, [&](const Track& t) { return t.source == &source; });
}

std::vector<MixerAudioDevice::Sounding> MixerAudioDevice::Mix() const
{
    std::vector<Sounding> out;
    AudioLock lock(device);
    for (const Track& track : tracks)
        if (!track.finished)
            out.push_back({track.source, track.stream != nullptr, track.muted,
                           static_cast<float>(track.gain) / UnitGain});
    return out;
}

std::shared_ptr<const std::vector<int16_t>> MixerAudioDevice::Decoded(const AudioClip& clip)
{
    const std::string key = clip.file.string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const std::vector<int16_t>> decoded;
    if (auto samples = ClipStream::DecodeWhole(clip.file, error))
        decoded = std::make_shared<const std::vector<int16_t>>(std::move(*samples));
    else
        LogWarning("cannot play " + clip.path + ": " + error);
    // A failure is kept as a null entry, so a broken file is tried and reported once, not at every
    // shot.
    cache.emplace(key, decoded);
    return decoded;
}

MixerAudioDevice::Voice* MixerAudioDevice::VoiceOf(const AudioSource& source)
{
    for (Voice& v : voices)
        if (v.source == &source) return &v;
    return nullptr;
}

double MixerAudioDevice::ClockPosition(const Voice& voice) const
{
    const double t = std::chrono::duration<double>(Now() - voice.started).count();
    // With no known length the elapsed time is returned as it is. Otherwise, for a 10-second clip
    // after 25 seconds, a looping voice is at 5 and a single one stays at 10.
    if (voice.clip.lengthSeconds <= 0) return t;
    return voice.loop ? std::fmod(t, voice.clip.lengthSeconds)
                      : std::min(t, voice.clip.lengthSeconds);
}

void MixerAudioDevice::Advance(double seconds)
{
    if (!manual || seconds <= 0) return;
    // The clock moves even while the device is closed, so that voices keep their place.
    manualNow +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    if (!device) return;
    const auto frames = static_cast<size_t>(std::llround(seconds * ClipStream::Rate));
    // The mixed samples are thrown away; the point is to move the tracks on by as many frames as
    // the clock gained.
    std::vector<int16_t> out(frames * ClipStream::Channels);
    AudioLock lock(device);
    MixInto(out.data(), frames);
}

void MixerAudioDevice::Callback(void* self, Uint8* out, int bytes)
{
    // SDL gives the size in bytes; a frame is one 16-bit sample for each channel.
    const size_t frames = static_cast<size_t>(bytes) / (ClipStream::Channels * sizeof(int16_t));
    static_cast<MixerAudioDevice*>(self)->MixInto(reinterpret_cast<int16_t*>(out), frames);
}

// Runs on SDL's audio thread, under the device lock. Muted tracks are read as well, so
// that they stay where they would be if they were heard.
void MixerAudioDevice::MixInto(int16_t* out, size_t frames)
{
    const size_t count = frames * ClipStream::Channels;
    // Summed in 32 bits so that loud tracks together do not wrap round. Starting from zero also
    // gives silence when there are no tracks.
    sum.assign(count, 0);
    std::vector<int16_t>& piece = scratch;
    piece.resize(count);
    for (Track& track : tracks) {
        if (track.finished) continue;
        size_t got = 0;
        if (track.stream) {
            got = track.stream->Read(piece.data(), frames, track.loop);
        } else if (track.decoded) {
            const size_t total = track.decoded->size() / ClipStream::Channels;
            // The inner minimum keeps the unsigned subtraction from going below zero. With 1000
            // frames in all and 900 played, a request for 2048 gets 100.
            got = std::min(frames, total - std::min(track.frame, total));
            std::copy_n(track.decoded->data() + track.frame * ClipStream::Channels,
                        got * ClipStream::Channels, piece.data());
            track.frame += got;
        }
        // A short read means the end. A decoded clip that ends exactly with the buffer is marked
        // on the next pass, when it yields nothing.
        if (got < frames) track.finished = true;
        if (track.muted) continue;
        // Full volume skips the scaling, which would give the same values. At gain 512 a sample of
        // 1000 adds 500.
        if (track.gain == UnitGain) {
            for (size_t i = 0; i < got * ClipStream::Channels; ++i)
                sum[i] += piece[i];
        } else {
            for (size_t i = 0; i < got * ClipStream::Channels; ++i)
                sum[i] += piece[i] * track.gain / UnitGain;
        }
    }
    constexpr int32_t low = std::numeric_limits<int16_t>::min();
    constexpr int32_t high = std::numeric_limits<int16_t>::max();
    // Clamped only after all tracks are added: two samples of 30000 make 60000, which is written
    // as 32767.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(sum[i], low, high));
}

} // namespace engine
