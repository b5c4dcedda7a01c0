#pragma once

#include "System/StorySystem/Story/IStory.h"

#include <cstdint>

class HPStory : public IStory {
public:
    // The most health one day's event takes.
    static constexpr int32_t MostLoss = 5;

    bool Trigger() override;
    void Effect() override;
};
