#pragma once

#include "System/BaseSystem.h"

class DeviceSystem : public BaseSystem<DeviceSystem> {
public:
    void Awake() override;
};
