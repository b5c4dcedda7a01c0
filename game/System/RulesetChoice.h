#pragma once

#include "Model/RulesetKind.h"

#include <string_view>

// Which ruleset a new game is played by, as the title screen offers it: the player's last
// choice, kept in the store under Key (absent: the application's default).
class RulesetChoice {
public:
    static constexpr std::string_view Key = "HardRules";

    static Model::RulesetKind Chosen();
    static void Choose(Model::RulesetKind kind);
    // The ruleset's name on the screens: 经典 or 进阶.
    static std::string_view Name(Model::RulesetKind kind);
    static Model::RulesetKind Other(Model::RulesetKind kind);
};
