#include "System/DeviceSystem/DeviceSystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(DeviceSystem, ENGINE_NO_PROPERTIES);

void DeviceSystem::Awake()
{
    SystemInit(this, "device");
}
