#pragma once

#include "System/BaseSystem.h"

class StorySystem : public BaseSystem<StorySystem> {
public:
    void Awake() override;
};
