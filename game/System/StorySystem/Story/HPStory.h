/*
 * A one-in-eight daily chance of losing 1, 2 or 5 health.
 */
#pragma once

#include "System/StorySystem/Story/IStory.h"

class HPStory : public IStory {
public:
    bool Trigger() override;
    void Effect() override;
};
