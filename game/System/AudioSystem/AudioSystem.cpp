#include "System/AudioSystem/AudioSystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(AudioSystem, ENGINE_NO_PROPERTIES);

void AudioSystem::Awake()
{
    SystemInit(this, "audio");
}
