#pragma once

#include "System/BaseSystem.h"

class AudioSystem : public BaseSystem<AudioSystem> {
public:
    void Awake() override;
};
