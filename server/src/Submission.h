#pragma once

#include "Failure.h"
#include "Limits.h"
#include "Model/Game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Server {

// One submitted game as the client sent it, checked for form only: its claims are checked
// by replaying it (Verifier).
struct Submission {
    std::string ruleset;
    int64_t seed = 0;
    Model::ActionList actions;
    std::string name;
    std::string player;
    std::string token;
    int32_t score = 0;
    // The daily challenge the game was played for (YYYY-MM-DD); none for the all-time board.
    std::optional<std::string> date;

    static std::variant<Submission, Failure> Parse(std::string_view body, const Limits& limits);
    // Valid UTF-8 of 1..max code points, none of them a control character.
    static bool NameAllowed(std::string_view name, size_t maxChars);
    // 8..64 of [A-Za-z0-9_-].
    static bool IdAllowed(std::string_view id);
    // What makes two submissions the same game: ruleset, seed and actions.
    std::string ReplayDigest() const;
    // The actions as the JSON array they came in, for the record.
    std::string ActionsJson() const;
};

} // namespace Server
