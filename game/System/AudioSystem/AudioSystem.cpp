/*
 * Keeps the player's mute switches and volume percentages in the save store and applies them to
 * two audio sources, one for music and one for sound. Start pushes the stored settings to the
 * sources; after that each setter updates the store and its source together, so the two stay in
 * step. Settings at their default, unmuted or full volume, are stored by removing their key.
 */
#include "System/AudioSystem/AudioSystem.h"

#include "System/Data.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_COMPONENT(AudioSystem, [](auto& t) {
    t.Field("music", &AudioSystem::music).Field("sound", &AudioSystem::sound);
});

void AudioSystem::Awake()
{
    SystemInit(this, "audio");
}

namespace {

int32_t StoredVolume(std::string_view key)
{
    int32_t percent = AudioSystem::FullVolume;
    // A missing key means full volume, the state StoreVolume leaves by removing it.
    if (!Data::TryGet(std::string(key), percent)) return AudioSystem::FullVolume;
    // The stored number may be out of range, so it is limited on every read: -5 gives 0.
    return std::clamp(percent, 0, AudioSystem::FullVolume);
}

void StoreVolume(std::string_view key, int32_t percent)
{
    if (percent >= AudioSystem::FullVolume)
        Data::Remove(std::string(key));
    else
        Data::Set(std::string(key), percent);
}

} // namespace

void AudioSystem::Start()
{
    music->SetMute(Data::Get<bool>("CloseMusic"));
    sound->SetMute(Data::Get<bool>("CloseSound"));
    music->SetVolume(Gain(MusicVolume()));
    sound->SetVolume(Gain(SoundVolume()));
}

int32_t AudioSystem::MusicVolume()
{
    return StoredVolume(MusicVolumeKey);
}

int32_t AudioSystem::SoundVolume()
{
    return StoredVolume(SoundVolumeKey);
}

void AudioSystem::SetMusicVolume(int32_t percent)
{
    percent = std::clamp(percent, 0, FullVolume);
    StoreVolume(MusicVolumeKey, percent);
    Ins->music->SetVolume(Gain(percent));
}

void AudioSystem::SetSoundVolume(int32_t percent)
{
    percent = std::clamp(percent, 0, FullVolume);
    StoreVolume(SoundVolumeKey, percent);
    Ins->sound->SetVolume(Gain(percent));
}

float AudioSystem::Gain(int32_t percent)
{
    // The cast comes before the division, which in integers would give 0 for everything below
    // full.
    const float fraction = static_cast<float>(std::clamp(percent, 0, FullVolume)) / FullVolume;
    // Squared, so 50 percent becomes a gain of 0.25, while 0 and full volume stay 0 and 1.
    return fraction * fraction;
}

void AudioSystem::SetMusic(bool isOn)
{
    // The key holds the opposite of `isOn`: true means muted.
    if (isOn)
        Data::Remove("CloseMusic");
    else
        Data::Set("CloseMusic", true);
    Ins->music->SetMute(!isOn);
}

void AudioSystem::SetSound(bool isOn)
{
    if (isOn)
        Data::Remove("CloseSound");
    else
        Data::Set("CloseSound", true);
    Ins->sound->SetMute(!isOn);
}

void AudioSystem::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip)
{
    Ins->music->SetClip(clip);
    Ins->music->Play();
}

void AudioSystem::PlaySound(const std::shared_ptr<engine::AudioClip>& clip)
{
    Ins->sound->PlayOneShot(clip);
}
