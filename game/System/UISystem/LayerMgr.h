#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>

enum class UILayer : int32_t { NORMAL = 0, STATIC = 1, TOP = 2 };

// Holds the three layer roots of the UI, all set in the first scene.
class LayerMgr : public engine::Component {
public:
    engine::GameObject* GetLayer(UILayer layer) const
    {
        switch (layer) {
        case UILayer::TOP: return topLayer;
        case UILayer::STATIC: return staticLayer;
        default: return normalLayer;
        }
    }

    engine::GameObject* staticLayer = nullptr;
    engine::GameObject* normalLayer = nullptr;
    engine::GameObject* topLayer = nullptr;
};
