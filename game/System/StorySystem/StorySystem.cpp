#include "System/StorySystem/StorySystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(StorySystem, ENGINE_NO_PROPERTIES);

void StorySystem::Awake()
{
    SystemInit(this, "story");
}
