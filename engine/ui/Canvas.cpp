/*
 * Makes sure the shared event system is installed once a canvas wakes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas, ENGINE_NO_PROPERTIES);

void Canvas::Awake()
{
    EventSystem::Current().Install();
}

} // namespace engine
