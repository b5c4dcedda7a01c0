/*
 * Puts the player's two sound switches into effect and passes clips on to the two sources. Start
 * reads the switches, so the save store must be loaded by then, which Data does in its Awake.
 */
#include "System/AudioSystem/AudioSystem.h"

#include "System/Data.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(AudioSystem, [](auto& t) {
    t.Field("music", &AudioSystem::music).Field("sound", &AudioSystem::sound);
});

void AudioSystem::Awake()
{
    SystemInit(this, "audio");
}

void AudioSystem::Start()
{
    // A missing key reads as false, so a fresh store leaves both sources audible; only "off" is
    // ever stored.
    music->SetMute(Data::Get<bool>("CloseMusic"));
    sound->SetMute(Data::Get<bool>("CloseSound"));
}

void AudioSystem::SetMusic(bool isOn)
{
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
