#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>

namespace engine {

// A component that plays clips through the engine's audio device.
class AudioSource : public Component {
public:
    // Loads the clip resource at `path` (".ogg" or ".wav"); none if there is no such file.
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value);
    // The gain of everything the source plays, from 0 (silent) to 1 (the clip as it is);
    // it reaches what is already sounding too.
    float Volume() const { return volume; }
    void SetVolume(float value);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot);
    void Stop();
    bool IsPlaying() const { return playing; }
    double PlaybackTime() const;

    void OnDestroy() override;

private:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playing = false;
};

} // namespace engine
