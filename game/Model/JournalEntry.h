#pragma once

#include "Model/EntryKind.h"
#include "Model/Report.h"

#include <cstdint>
#include <string>

namespace Model {

// One line of the journal as data; its text comes from Texts::EntryText. Which numbers
// mean what depends on the kind:
//   BUY, SELL   Good, Units, Price; Amount the cash that moved; a SELL's After what it made
//               over what the units cost (0 in lines kept before it was noted)
//   BANK        Amount repaid, After the debt left
//   HOSPITAL    Amount paid, After the health reached
//   RENT        Amount paid, After the warehouse's room
//   BORROW      Amount lent, After the debt it came to
//   REPORT      the report: Event its kind, Good, Amount, Text as in Report
// A line of any other kind read from an older save holds its words in Text, and then its
// numbers are 0.
struct JournalEntry {
    int32_t Day = 0;
    int32_t Kind = 0;
    int32_t Event = 0;
    int32_t Good = 0;
    int32_t Units = 0;
    int32_t Price = 0;
    int32_t Amount = 0;
    int32_t After = 0;
    std::string Text;

    static JournalEntry Of(EntryKind kind)
    {
        JournalEntry entry;
        entry.Kind = static_cast<int32_t>(kind);
        return entry;
    }
    static JournalEntry Of(const Report& report)
    {
        JournalEntry entry = Of(EntryKind::REPORT);
        entry.Event = report.Kind;
        entry.Good = report.Good;
        entry.Amount = report.Amount;
        entry.Text = report.Text;
        return entry;
    }
    EntryKind KindOf() const { return static_cast<EntryKind>(Kind); }
    Report EventReport() const { return {Event, Good, Amount, Text}; }

    bool operator==(const JournalEntry&) const = default;
};

} // namespace Model
