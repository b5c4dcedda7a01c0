#pragma once

#include "System/BaseSystem.h"

class PlayerData : public BaseSystem<PlayerData> {
public:
    void Awake() override;
};
