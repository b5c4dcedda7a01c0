#include "engine/platform/sdl/MixerAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr int ChannelCount = 16;

// While it is alive, standard error goes nowhere. ALSA's library prints a screenful of
// its own configuration errors on a machine without sound hardware; the one line that
// matters is SDL's message, which the device logs itself.
class QuietStandardError {
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError()
    {
        std::fflush(stderr);
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved = -1;
};

int VolumeFor(bool muted)
{
    return muted ? 0 : MIX_MAX_VOLUME;
}

} // namespace

MixerAudioDevice::~MixerAudioDevice()
{
    Close();
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::Open()
{
    if (open) return;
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
    bool opened = false;
    {
        QuietStandardError quiet;
        opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
    }
    if (!opened) {
        Warn(SdlError("no audio device"));
        return;
    }
    open = true;
    Mix_AllocateChannels(ChannelCount);
    shotOwner.assign(ChannelCount, nullptr);
    for (Voice& voice : voices)
        StartVoice(voice, ClockPosition(voice));
}

void MixerAudioDevice::Close()
{
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    // Chunks are converted to the device's format when loaded; the next device may differ.
    for (auto& [file, chunk] : chunks)
        Mix_FreeChunk(chunk);
    chunks.clear();
    for (Voice& voice : voices)
        voice.channel = -1;
    Mix_CloseAudio();
    open = false;
}

void MixerAudioDevice::OnDeviceEvent(const SDL_AudioDeviceEvent& event)
{
    if (event.iscapture) return;
    // SDL reports removal only for a device that is open, which can only be ours.
    if (event.type == SDL_AUDIODEVICEREMOVED) {
        Close();
        Open();
    } else if (event.type == SDL_AUDIODEVICEADDED && !open && subsystem) {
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
    Stop(source);
    // One music stream: a second looping source takes it over.
    if (loop) std::erase_if(voices, [](const Voice& v) { return v.loop; });
    voices.push_back({&source, clip, loop, muted, Clock::now(), -1});
    StartVoice(voices.back(), 0);
}

void MixerAudioDevice::StartVoice(Voice& voice, double fromSeconds)
{
    if (!open) return;
    if (voice.loop) {
        if (music) Mix_FreeMusic(music);
        music = Mix_LoadMUS(voice.clip.file.c_str());
        if (!music) {
            LogWarning(SdlError("cannot play " + voice.clip.path));
            return;
        }
        Mix_VolumeMusic(VolumeFor(voice.muted));
        Mix_PlayMusic(music, -1);
        if (fromSeconds > 0) Mix_SetMusicPosition(fromSeconds);
        return;
    }
    // A single, non-looping voice that was interrupted by a device change is not resumed
    // midway: it is a short sound whose moment has passed.
    if (fromSeconds > 0) return;
    Mix_Chunk* chunk = Chunk(voice.clip);
    if (!chunk) return;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;
    Mix_Volume(channel, VolumeFor(voice.muted));
    voice.channel = Mix_PlayChannel(channel, chunk, 0);
}

void MixerAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted)
{
    // A shot played while muted stays silent for good, so it need not play at all.
    if (!open || muted) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    // The volume is set before the shot starts, so it never sounds at a stale level.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, 0) >= 0) shotOwner[channel] = &source;
}

void MixerAudioDevice::SetMuted(AudioSource& source, bool muted)
{
    if (Voice* voice = VoiceOf(source)) {
        voice->muted = muted;
        if (open && voice->loop && music) Mix_VolumeMusic(VolumeFor(muted));
        if (open && voice->channel >= 0) Mix_Volume(voice->channel, VolumeFor(muted));
    }
    if (!open) return;
    for (int channel = 0; channel < ChannelCount; ++channel)
        if (shotOwner[channel] == &source && Mix_Playing(channel))
            Mix_Volume(channel, VolumeFor(muted));
}

void MixerAudioDevice::Stop(AudioSource& source)
{
    Voice* voice = VoiceOf(source);
    if (!voice) return;
    if (open && voice->loop) Mix_HaltMusic();
    if (open && voice->channel >= 0) Mix_HaltChannel(voice->channel);
    std::erase_if(voices, [&](const Voice& v) { return v.source == &source; });
}

double MixerAudioDevice::Position(const AudioSource& source)
{
    // The clock, not the mixer: SDL_mixer reports a stream's position only once it has
    // decoded past a seek, and not at all while the device is closed.
    const auto it = std::find_if(voices.begin(), voices.end(),
                                 [&](const Voice& v) { return v.source == &source; });
    return it == voices.end() ? 0 : ClockPosition(*it);
}

void MixerAudioDevice::Forget(AudioSource& source)
{
    Stop(source);
    for (auto& owner : shotOwner)
        if (owner == &source) owner = nullptr;
}

Mix_Chunk* MixerAudioDevice::Chunk(const AudioClip& clip)
{
    const std::string key = clip.file.string();
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) LogWarning(SdlError("cannot play " + clip.path));
    chunks.emplace(key, chunk);
    return chunk;
}

MixerAudioDevice::Voice* MixerAudioDevice::VoiceOf(const AudioSource& source)
{
    for (Voice& v : voices)
        if (v.source == &source) return &v;
    return nullptr;
}

double MixerAudioDevice::ClockPosition(const Voice& voice) const
{
    const double t = std::chrono::duration<double>(Clock::now() - voice.started).count();
    if (voice.clip.lengthSeconds <= 0) return t;
    return voice.loop ? std::fmod(t, voice.clip.lengthSeconds)
                      : std::min(t, voice.clip.lengthSeconds);
}

} // namespace engine
