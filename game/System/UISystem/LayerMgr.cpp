/*
 * Registers the layer holder's three root fields by name with the engine's type registry.
 */
#include "System/UISystem/LayerMgr.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(LayerMgr, [](auto& t) {
    t.Field("staticLayer", &LayerMgr::staticLayer)
        .Field("normalLayer", &LayerMgr::normalLayer)
        .Field("topLayer", &LayerMgr::topLayer);
});
