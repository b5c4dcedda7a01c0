#pragma once

#include "Model/EntryKind.h"
#include "Model/JournalEntry.h"
#include "Model/Message.h"
#include "Model/Report.h"
#include "Model/Ruleset.h"

#include <string>
#include <string_view>

namespace Model {

// The game's own words for the model's data: the reports' sentences (with the colour tags
// the text widgets draw), the journal's lines and the messages.
class Texts {
public:
    // Every daily report's title.
    static constexpr std::string_view ReportTitle = "事件";

    // The report's sentence; a price event names its good from the ruleset.
    static std::string Sentence(const Report& report, const Ruleset& rules);
    static std::string_view EntryTitle(EntryKind kind);
    static std::string EntryText(const JournalEntry& entry, const Ruleset& rules);
    // The dialog title of a notice that ends the game; empty for a one-line message.
    static std::string_view MessageTitle(Message message);
    static std::string_view MessageText(Message message);
    // The good's name, or its Id when the catalogue no longer has it.
    static std::string GoodName(int32_t id, const Ruleset& rules);
};

} // namespace Model
