#pragma once

#include <cstdint>
#include <string>

// One line of a kept game's journal.
class SavedJournalEntry {
public:
    int32_t Day = 0;
    std::string Title;
    std::string Text;
};
