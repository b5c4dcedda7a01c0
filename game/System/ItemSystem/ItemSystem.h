#pragma once

#include "System/BaseSystem.h"

class ItemSystem : public BaseSystem<ItemSystem> {
public:
    void Awake() override;
};
