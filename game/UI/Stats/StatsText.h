#pragma once

#include "Model/Statistics.h"

#include <string>

// The statistics page's words: a ruleset's name and one row of numbers.
class StatsText {
public:
    static std::string RulesetName(int32_t kind);
    // "3 局　最好 ¥1.2万　平均 ¥−350"
    static std::string Row(const Model::Statistics::Row& row);
    // Every ruleset played, one a line, "经典：…"; empty before the first finished game.
    static std::string ByRuleset(const Model::Statistics& stats);
    static std::string Money(int64_t amount);
};
