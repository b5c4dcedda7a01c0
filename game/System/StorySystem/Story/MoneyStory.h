/*
 * A one-in-ten daily chance to draw a cash, debt or rate change.
 */
#pragma once

#include "System/StorySystem/Story/IStory.h"

class MoneyStory : public IStory {
public:
    bool Trigger() override;
    void Effect() override;
};
