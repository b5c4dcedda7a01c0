#pragma once

#include <string>
#include <vector>

// The first game's guide, one step at a time: which part of the main screen it points
// at (an object's name there) and what it says about it.
struct GuideStep {
    std::string Target;
    std::string Text;
};

class GuideSteps {
public:
    // `debtRate` as the status shows it ("10.0%").
    static std::vector<GuideStep> All(const std::string& debtRate);
};
