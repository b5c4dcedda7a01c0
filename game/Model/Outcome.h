#pragma once

#include "Model/JournalEntry.h"
#include "Model/Message.h"
#include "Model/Refusal.h"
#include "Model/Report.h"

#include <vector>

namespace Model {

// What one action did, as data for the screens to show: why it was refused, or the
// messages in the order they arise, the reports the day queued, the journal lines it
// wrote (each with the amounts that changed), and whether the game ended with it.
struct Outcome {
    Refusal Refused = Refusal::NONE;
    std::vector<Message> Messages;
    std::vector<Report> Reports;
    std::vector<JournalEntry> Entries;
    bool Ended = false;

    bool Taken() const { return Refused == Refusal::NONE; }
};

} // namespace Model
