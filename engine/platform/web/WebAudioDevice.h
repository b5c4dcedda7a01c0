#pragma once

// Plays the audio sources through the page's Web Audio context (Module.fortydaysAudio in
// fortydays.post.js). Files are decoded by the browser (decodeAudioData), so any format
// it reads will do, once each and kept. Browsers hold a context silent until the player
// first touches the page; the page resumes it then, and suspends it while the page is
// hidden, so music pauses with the tab and goes on where it was. Muting sets a voice's
// gain to 0 and lets it run on, so un-muting resumes where the track has got to.

#include "engine/audio/AudioDevice.h"

namespace engine {

class WebAudioDevice : public AudioDevice {
public:
    void Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted) override;
    void SetMuted(AudioSource& source, bool muted) override;
    void SetVolume(AudioSource& source, float volume) override;
    void Stop(AudioSource& source) override;
    double Position(const AudioSource& source) override;
    void Forget(AudioSource& source) override;
};

} // namespace engine
