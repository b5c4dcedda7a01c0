#include "System/Data.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Data, ENGINE_NO_PROPERTIES);

void Data::Awake()
{
    SystemInit(this, "save");
}
