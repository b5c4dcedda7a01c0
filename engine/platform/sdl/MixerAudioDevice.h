#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl/ClipStream.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Plays the audio sources through SDL's own audio device, mixing in its callback. A
// source's looping voice is streamed from its file (a long Ogg track costs a few
// kilobytes, not its decoded megabytes) and wraps sample-exactly at its end; other voices
// and shots are decoded once and kept. Muting silences a voice and lets it run on, so
// un-muting resumes where the track has got to.
//
// The device may be closed: before Open, when there is no audio hardware, or after the
// hardware went away. Everything is then silent but the music voice is still followed
// by the clock, and a device that appears later takes it up from its current position.
class MixerAudioDevice : public AudioDevice {
public:
    // What one voice in the mix is doing, for tests.
    struct Sounding {
        const AudioSource* source = nullptr;
        bool streamed = false;
        bool silent = false;
        float volume = 1;
    };

    // Time as the tests give it: the clock stands still and the device's own thread never
    // mixes; Advance moves both on together, so a test does not race the machine.
    struct ManualClock {};

    MixerAudioDevice() = default;
    explicit MixerAudioDevice(ManualClock) : manual(true) {}
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;
    ~MixerAudioDevice() override;

    // Opens the default output. Without one the game runs silent, with a single warning
    // line for the whole run.
    void Open();
    bool IsOpen() const { return device != 0; }
    // SDL_AUDIODEVICEADDED / SDL_AUDIODEVICEREMOVED from the event loop.
    void OnDeviceEvent(const SDL_AudioDeviceEvent& event);

    void Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted) override;
    void SetMuted(AudioSource& source, bool muted) override;
    void SetVolume(AudioSource& source, float volume) override;
    void Stop(AudioSource& source) override;
    double Position(const AudioSource& source) override;
    void Forget(AudioSource& source) override;

    // The voices still sounding in the mix, in no particular order.
    std::vector<Sounding> Mix() const;

    // With a manual clock only: moves the clock on by `seconds` and, when the device is
    // open, mixes that much audio, as its thread would have in that time.
    void Advance(double seconds);

private:
    using Clock = std::chrono::steady_clock;

    // A source's own voice, followed by the clock whether or not the device is open.
    struct Voice {
        const AudioSource* source = nullptr;
        AudioClip clip;
        bool loop = false;
        bool muted = false;
        Clock::time_point started;
    };
    // What the callback plays: a source's voice or a shot. Touched only under the lock.
    struct Track {
        const AudioSource* source = nullptr;
        bool own = false; // the source's own voice, not a shot
        bool loop = false;
        bool muted = false;
        int32_t gain = UnitGain; // the source's volume, in 1/UnitGain steps
        std::unique_ptr<ClipStream> stream;
        std::shared_ptr<const std::vector<int16_t>> decoded;
        size_t frame = 0;
        bool finished = false;
    };

    static constexpr int32_t UnitGain = 1024;
    static int32_t GainOf(const AudioSource& source);
    static void Callback(void* self, Uint8* out, int bytes);
    void MixInto(int16_t* out, size_t frames);
    void Close();
    void StartTrack(const Voice& voice, double fromSeconds);
    std::shared_ptr<const std::vector<int16_t>> Decoded(const AudioClip& clip);
    Voice* VoiceOf(const AudioSource& source);
    double ClockPosition(const Voice& voice) const;
    void Warn(const std::string& reason);
    Clock::time_point Now() const { return manual ? manualNow : Clock::now(); }

    bool manual = false;
    Clock::time_point manualNow{};
    bool subsystem = false;
    bool warned = false;
    SDL_AudioDeviceID device = 0;
    std::vector<Voice> voices;
    std::vector<Track> tracks;                                                // under the lock
    std::map<std::string, std::shared_ptr<const std::vector<int16_t>>> cache; // by file
    std::vector<int32_t> sum;                                                 // the callback's own
    std::vector<int16_t> scratch;                                             // the callback's own
};

} // namespace engine
