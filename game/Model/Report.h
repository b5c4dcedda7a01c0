#pragma once

#include "Model/ReportKind.h"

#include <cstdint>
#include <string>

namespace Model {

// One daily report as data: its sentence comes from the kind, the good and the amount
// (Texts::Sentence), and so does the change its dialog shows.
struct Report {
    int32_t Kind = 0;
    // The good a price event hit, by Id; 0 for the others.
    int32_t Good = 0;
    int32_t Amount = 0;
    // The sentence, for a report of kind TEXT only.
    std::string Text;

    static Report Of(ReportKind kind, int32_t good, int32_t amount)
    {
        return {static_cast<int32_t>(kind), good, amount, {}};
    }
    ReportKind KindOf() const { return static_cast<ReportKind>(Kind); }

    bool operator==(const Report&) const = default;
};

} // namespace Model
