#pragma once

#include "System/UISystem/UILayer.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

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
