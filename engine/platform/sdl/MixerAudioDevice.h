#pragma once

#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plays the audio sources through SDL2_mixer. A source's own looping voice is the mixer's
// music stream (streamed, so a long track costs little memory); other voices and shots
// are decoded chunks on mixer channels. Muting sets the volume to 0 and lets the voice
// run on, so un-muting resumes where the track has got to.
//
// The device may be closed: before Open, when there is no audio hardware, or after the
// hardware went away. Everything is then silent but the music voice is still followed
// by the clock, and a device that appears later takes it up from its current position.
class MixerAudioDevice : public AudioDevice {
public:
    MixerAudioDevice() = default;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    // Opens the default output. Without one the game runs silent, with a single warning
    // line for the whole run.
    void Open();
    bool IsOpen() const { return open; }
    // SDL_AUDIODEVICEADDED / SDL_AUDIODEVICEREMOVED from the event loop.
    void OnDeviceEvent(const SDL_AudioDeviceEvent& event);

    void Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted) override;
    void SetMuted(AudioSource& source, bool muted) override;
    void Stop(AudioSource& source) override;
    double Position(const AudioSource& source) override;
    void Forget(AudioSource& source) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Voice {
        const AudioSource* source = nullptr;
        AudioClip clip;
        bool loop = false;
        bool muted = false;
        Clock::time_point started;
        int channel = -1; // the chunk's channel; -1 for the music stream or when closed
    };

    void Close();
    void StartVoice(Voice& voice, double fromSeconds);
    Mix_Chunk* Chunk(const AudioClip& clip);
    Voice* VoiceOf(const AudioSource& source);
    double ClockPosition(const Voice& voice) const;
    void Warn(const std::string& reason);

    bool subsystem = false;
    bool open = false;
    bool warned = false;
    std::vector<Voice> voices;
    Mix_Music* music = nullptr;                // the stream of the looping voice
    std::map<std::string, Mix_Chunk*> chunks;  // by file; in the open device's format
    std::vector<const AudioSource*> shotOwner; // by channel, for muting shots in flight
};

} // namespace engine
