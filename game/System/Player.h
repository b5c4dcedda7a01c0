#pragma once

#include "System/BaseSystem.h"

class Player : public BaseSystem<Player> {
public:
    void Awake() override;
};
