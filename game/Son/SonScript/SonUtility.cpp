#include "Son/SonScript/SonUtility.h"

#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/Core/DictType.h"
#include "Son/Core/Lexer.h"
#include "Son/Core/ListType.h"
#include "Son/Core/Parser.h"
#include "Son/Core/SonError.h"
#include "System/Log.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The types of the save file, registered before main so that any reader finds them.
[[maybe_unused]] const bool saveTypesRegistered = [] {
    Son::DictType<SaveMap>::Register(std::string(SonUtility::SaveMapName));
    Son::ListType<ActorList>::Register(std::string(SonUtility::ActorListName));
    Son::ClassType<Actor>(std::string(SonUtility::ActorName))
        .Field<&Actor::Score>("Score")
        .Field<&Actor::Name>("Name")
        .DefaultOmittedField<&Actor::Kind>("Kind")
        .Register();
    Son::ListType<SavedGoodList>::Register(std::string(SonUtility::SavedGoodListName));
    Son::ClassType<SavedGood>(std::string(SonUtility::SavedGoodName))
        .Field<&SavedGood::Id>("Id")
        .Field<&SavedGood::Price>("Price")
        .Field<&SavedGood::Cost>("Cost")
        .Field<&SavedGood::Num>("Num")
        .Field<&SavedGood::Sellable>("Sellable")
        .OptionalField<&SavedGood::TotalCost>("TotalCost")
        .Register();
    Son::ListType<SavedReportList>::Register(std::string(SonUtility::SavedReportListName));
    Son::ClassType<SavedReport>(std::string(SonUtility::SavedReportName))
        .Field<&SavedReport::Title>("Title")
        .Field<&SavedReport::Content>("Content")
        .Register();
    Son::ListType<SavedPriceRangeList>::Register(std::string(SonUtility::SavedPriceRangeListName));
    Son::ClassType<SavedPriceRange>(std::string(SonUtility::SavedPriceRangeName))
        .Field<&SavedPriceRange::Id>("Id")
        .Field<&SavedPriceRange::Low>("Low")
        .Field<&SavedPriceRange::High>("High")
        .Register();
    Son::ListType<SavedJournal>::Register(std::string(SonUtility::SavedJournalName));
    Son::ClassType<SavedJournalEntry>(std::string(SonUtility::SavedJournalEntryName))
        .Field<&SavedJournalEntry::Day>("Day")
        .Field<&SavedJournalEntry::Title>("Title")
        .Field<&SavedJournalEntry::Text>("Text")
        .Register();
    Son::ClassType<SavedGame>(std::string(SonUtility::SavedGameName))
        .Field<&SavedGame::Day>("Day")
        .Field<&SavedGame::DayMax>("DayMax")
        .Field<&SavedGame::HP>("HP")
        .Field<&SavedGame::Reputation>("Reputation")
        .Field<&SavedGame::Money>("Money")
        .Field<&SavedGame::Debt>("Debt")
        .Field<&SavedGame::MoneyRate>("MoneyRate")
        .Field<&SavedGame::DebtRate>("DebtRate")
        .Field<&SavedGame::ScoreMult>("ScoreMult")
        .Field<&SavedGame::CargoNumMax>("CargoNumMax")
        .Field<&SavedGame::CargoPriceMult>("CargoPriceMult")
        .Field<&SavedGame::HospitalPriceMult>("HospitalPriceMult")
        .Field<&SavedGame::IllegalCost>("IllegalCost")
        .Field<&SavedGame::Goods>("Goods")
        .Field<&SavedGame::Reports>("Reports")
        .Field<&SavedGame::Seen>("Seen")
        .Field<&SavedGame::Journal>("Journal")
        .Field<&SavedGame::Station>("Station")
        .Field<&SavedGame::Over>("Over")
        .Field<&SavedGame::Rand>("Rand")
        .Field<&SavedGame::EngineRand>("EngineRand")
        .Register();
    return true;
}();

// The most errors a read that leaves entries out steps over: far more than a damaged kept
// game of a few kilobytes holds, and few enough that a text of stray words still costs no
// token per word.
constexpr size_t LeftOutErrors = 4096;

// What one read has to say: each message once, the first MessageLimit of them, and a count
// of the others, however many stages and reads they come from.
class Messages {
public:
    void Add(std::string message)
    {
        if (std::find(kept.begin(), kept.end(), message) != kept.end()) return;
        ++count;
        if (kept.size() < SonUtility::MessageLimit) kept.push_back(std::move(message));
    }
    // The messages of a stage that kept some and only counted the rest.
    void Add(const std::vector<std::string>& messages, size_t total)
    {
        for (const std::string& message : messages)
            Add(message);
        count += total - messages.size();
    }
    void Log() const
    {
        for (const std::string& message : kept)
            Log::Error(message);
        // The first messages say what is wrong; a file of garbage would add one per word.
        if (count > kept.size())
            Log::Error("另有 " + std::to_string(count - kept.size()) + " 条错误没有列出");
    }

private:
    std::vector<std::string> kept;
    size_t count = 0;
};

std::any ParseAndConvert(std::string_view son, Messages& messages)
{
    Son::Lexer lexer(SonUtility::MessageLimit);
    if (!lexer.Execute(son)) {
        messages.Add(lexer.GetErrors(), lexer.GetErrorCount());
        return {};
    }
    // A damaged save file must leave the store with a default, not with an exception.
    try {
        Son::Parser parser(SonUtility::MessageLimit);
        if (!parser.Execute(std::move(lexer.GetTokens()))) {
            messages.Add(parser.GetErrors(), parser.GetErrorCount());
            return {};
        }
        return Son::Util::ToObject(parser.GetObj());
    } catch (const Son::SonError& error) {
        messages.Add(error.what());
        return {};
    }
}

// Read after a full read has failed and said why: every fault of the lexer and the parser
// outside the entries left out is one the full read met and told, so they go unsaid. What
// the rest raises may be new (the full read stops at its first fault, which may have been
// inside those entries), and is added unless the full read said the same.
std::any ParseLeavingOut(std::string_view son, std::string_view key, Messages& messages)
{
    Son::Lexer lexer(0, LeftOutErrors);
    lexer.Execute(son);
    if (!lexer.KeptEveryToken()) return {};
    try {
        Son::Parser parser(0);
        parser.LeaveOut(std::string(key));
        if (!parser.Execute(std::move(lexer.GetTokens())) || !parser.LeftOut()) return {};
        return Son::Util::ToObject(parser.GetObj());
    } catch (const Son::SonError& error) {
        messages.Add(error.what());
        return {};
    }
}

} // namespace

std::any SonUtility::Read(std::string_view son)
{
    if (std::optional<std::any> value = Son::CanonicalReader::Read(son)) return std::move(*value);
    return ReadWithParser(son);
}

std::any SonUtility::ReadWithParser(std::string_view son)
{
    Messages messages;
    std::any value = ParseAndConvert(son, messages);
    messages.Log();
    return value;
}

std::any SonUtility::ReadLeavingOut(std::string_view son, std::string_view key,
                                    const std::type_info& wanted, bool& leftOut)
{
    leftOut = false;
    Messages messages;
    std::any value;
    if (std::optional<std::any> fast = Son::CanonicalReader::Read(son)) {
        value = std::move(*fast);
    } else {
        value = ParseAndConvert(son, messages);
    }
    if (value.type() != wanted) {
        std::any rest = ParseLeavingOut(son, key, messages);
        if (rest.type() == wanted) {
            value = std::move(rest);
            leftOut = true;
        }
    }
    messages.Log();
    return value;
}
