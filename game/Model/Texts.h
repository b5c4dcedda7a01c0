#pragma once

#include "Model/EntryKind.h"
#include "Model/JournalEntry.h"
#include "Model/Message.h"
#include "Model/Report.h"
#include "Model/Ruleset.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Model {

// The game's own words for the model's data: the reports' sentences (with the colour tags
// the text widgets draw), the journal's lines and the messages.
class Texts {
public:
    // Every daily report's title.
    static constexpr std::string_view ReportTitle = "事件";

    // The report's sentence; a price event names its good from the ruleset.
    static std::string Sentence(const Report& report, const Ruleset& rules);
    // The same, naming the good `name`.
    static std::string Sentence(const Report& report, const std::string& name);
    // Which report of the tables `sentence` is, a price event naming one of `goods` (by Id
    // and name); kind TEXT, keeping the sentence, when it is none of them. For reports kept
    // as their sentences alone.
    static Report Recognise(const std::string& sentence,
                            const std::vector<std::pair<int32_t, std::string>>& goods);
    static std::string_view EntryTitle(EntryKind kind);
    static std::string EntryText(const JournalEntry& entry, const Ruleset& rules);
    // The dialog title of a notice that ends the game; empty for a one-line message.
    static std::string_view MessageTitle(Message message);
    static std::string_view MessageText(Message message);
    // The good's name, or its Id when the catalogue no longer has it.
    static std::string GoodName(int32_t id, const Ruleset& rules);
};

} // namespace Model
