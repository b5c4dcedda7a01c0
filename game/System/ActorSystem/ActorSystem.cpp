#include "System/ActorSystem/ActorSystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ActorSystem, ENGINE_NO_PROPERTIES);

void ActorSystem::Awake()
{
    SystemInit(this, "actor");
}
