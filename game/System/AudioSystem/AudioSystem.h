#pragma once

#include "System/BaseSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <memory>
#include <string_view>

// Background music and sound effects through the two sources of the first scene. A switch
// mutes its source instead of stopping it, so music switched back on resumes where it has
// got to; the switches are kept in the save store by the presence of a key. The volumes,
// in percent, are kept the same way: a key only while a volume is below full.
class AudioSystem : public BaseSystem<AudioSystem> {
public:
    // The store changes before the source, so every switch is written at the frame's end.
    static void SetMusic(bool isOn);
    static void SetSound(bool isOn);
    static constexpr int32_t FullVolume = 100;
    static constexpr std::string_view MusicVolumeKey = "MusicVolume";
    static constexpr std::string_view SoundVolumeKey = "SoundVolume";
    // The stored volume in percent, 0 to FullVolume; full when none is stored or what is
    // stored is no such number.
    static int32_t MusicVolume();
    static int32_t SoundVolume();
    // Clamps `percent` to 0..FullVolume, keeps it and sets the source's gain.
    static void SetMusicVolume(int32_t percent);
    static void SetSoundVolume(int32_t percent);
    // The source gain for a volume in percent: the square of its fraction, as the ear
    // hears a gain change roughly by its square root, so the slider's middle sounds half.
    static float Gain(int32_t percent);
    // Starts `clip` from the beginning, also when it is the track already playing.
    static void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    // Plays `clip` once over whatever effects still sound.
    static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
    void Start() override;

    engine::AudioSource* music = nullptr;
    engine::AudioSource* sound = nullptr;
};
