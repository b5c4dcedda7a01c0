#pragma once

#include "Model/RulesetKind.h"

#include <optional>
#include <string_view>

namespace Model {

// A ruleset's name where games travel: the score server's boards and the daily seed are
// keyed by it, so a client and the server must spell it alike.
class RulesetName {
public:
    static std::string_view Of(RulesetKind kind)
    {
        return kind == RulesetKind::HARD ? "hard" : "standard";
    }
    static std::optional<RulesetKind> Parse(std::string_view name)
    {
        for (int32_t k = 0; k < RulesetKindCount; ++k)
            if (Of(static_cast<RulesetKind>(k)) == name) return static_cast<RulesetKind>(k);
        return std::nullopt;
    }
};

} // namespace Model
