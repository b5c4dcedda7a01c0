#pragma once

#include "System/StorySystem/Story/IStory.h"

class MoneyStory : public IStory {
public:
    // What one day's event moves either interest rate by, in percent.
    static constexpr float RateStep = 0.5f;

    bool Trigger() override;
    void Effect() override;
};
