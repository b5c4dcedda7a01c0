#pragma once

#include "System/BaseSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>

// Background music and sound effects through the two sources of the first scene. A switch
// mutes its source instead of stopping it, so music switched back on resumes where it has
// got to; the switches are kept in the save store by the presence of a key.
class AudioSystem : public BaseSystem<AudioSystem> {
public:
    // The store changes before the source, so every switch is written at the frame's end.
    static void SetMusic(bool isOn);
    static void SetSound(bool isOn);
    // Starts `clip` from the beginning, also when it is the track already playing.
    static void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    // Plays `clip` once over whatever effects still sound.
    static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
    void Start() override;

    engine::AudioSource* music = nullptr;
    engine::AudioSource* sound = nullptr;
};
