#include "System/PlayerData.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PlayerData, ENGINE_NO_PROPERTIES);

void PlayerData::Awake()
{
    SystemInit(this, "data");
}
