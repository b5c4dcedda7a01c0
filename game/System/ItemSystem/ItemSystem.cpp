#include "System/ItemSystem/ItemSystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemSystem, ENGINE_NO_PROPERTIES);

void ItemSystem::Awake()
{
    SystemInit(this, "item");
}
