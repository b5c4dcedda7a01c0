#pragma once

#include "System/BaseSystem.h"

class Data : public BaseSystem<Data> {
public:
    void Awake() override;
};
