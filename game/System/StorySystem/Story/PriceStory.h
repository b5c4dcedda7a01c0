/*
 * A one-in-six daily chance to rescale one sellable good's price.
 */
#pragma once

#include "System/StorySystem/Story/IStory.h"

class PriceStory : public IStory {
public:
    bool Trigger() override;
    void Effect() override;
};
