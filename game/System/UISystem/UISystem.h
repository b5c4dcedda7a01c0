#pragma once

#include "System/BaseSystem.h"
#include "System/UISystem/LayerMgr.h"

class UISystem : public BaseSystem<UISystem> {
public:
    void Awake() override;

    LayerMgr* layer = nullptr;
};
