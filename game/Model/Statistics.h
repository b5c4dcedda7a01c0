#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Model {

// Every finished game's score, summed by ruleset: how many were played, the best and the
// average. Kept in the save store as one line of text.
struct Statistics {
    struct Row {
        int32_t Kind = 0; // a RulesetKind
        int32_t Played = 0;
        int32_t Best = 0;
        int64_t Total = 0;
        int32_t Average() const;
        bool operator==(const Row&) const = default;
    };

    // By ruleset, in the order each was first played.
    std::vector<Row> Rows;

    void Add(int32_t kind, int32_t score);
    // All rulesets together.
    Row All() const;

    std::string Text() const;
    // nullopt for text this did not write.
    static std::optional<Statistics> FromText(std::string_view text);

    bool operator==(const Statistics&) const = default;
};

} // namespace Model
