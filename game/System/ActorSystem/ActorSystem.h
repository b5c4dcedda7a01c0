#pragma once

#include "System/BaseSystem.h"

class ActorSystem : public BaseSystem<ActorSystem> {
public:
    void Awake() override;
};
