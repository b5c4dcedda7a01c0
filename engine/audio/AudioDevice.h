#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace engine {

class AudioSource;

// Plays what the audio sources ask for. A muted source keeps playing silently, so that
// un-muting resumes where the track has got to.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the source's own voice over with `clip`.
    virtual void Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted) = 0;
    // Plays `clip` once on a voice of its own; overlapping shots are fine.
    virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted) = 0;
    virtual void SetMuted(AudioSource& source, bool muted) = 0;
    // The source's volume changed (AudioSource::Volume); plays read it when they start.
    virtual void SetVolume(AudioSource& source, float volume) = 0;
    virtual void Stop(AudioSource& source) = 0;
    // Seconds into the source's own voice; 0 when it is not playing.
    virtual double Position(const AudioSource& source) = 0;
    // The source is going away: stop its voice and forget it.
    virtual void Forget(AudioSource& source) = 0;
};

// The headless device: plays nothing, records every play so tests can hear what happened.
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Kind { Start, OneShot };
    struct PlayRecord {
        std::string clip;   // resource path
        std::string source; // name of the source's object
        bool muted = false;
        Kind kind = Kind::Start;
        float volume = 1; // the source's volume when it started
    };

    void Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted) override;
    void SetMuted(AudioSource& source, bool muted) override;
    void SetVolume(AudioSource& source, float volume) override;
    void Stop(AudioSource& source) override;
    double Position(const AudioSource& source) override;
    void Forget(AudioSource& source) override;

    const std::vector<PlayRecord>& Plays() const { return plays; }
    void ClearPlays() { plays.clear(); }

private:
    struct Voice {
        const AudioSource* source;
        double startedAt;
        double length;
        bool loop;
    };

    std::vector<PlayRecord> plays;
    std::vector<Voice> voices;
};

} // namespace engine
