#include "System/UISystem/UISystem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(UISystem, [](auto& t) { t.Field("layer", &UISystem::layer); });

void UISystem::Awake()
{
    SystemInit(this, "ui");
}
