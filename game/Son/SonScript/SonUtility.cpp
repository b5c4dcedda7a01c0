#include "Son/SonScript/SonUtility.h"

#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/Core/DictType.h"
#include "Son/Core/Lexer.h"
#include "Son/Core/ListType.h"
#include "Son/Core/Parser.h"
#include "Son/Core/SonError.h"
#include "Son/Object/DictObj.h"
#include "Son/Object/StringObj.h"
#include "System/Log.h"

namespace {

// The types of the save file, registered before main so that any reader finds them.
[[maybe_unused]] const bool saveTypesRegistered = [] {
    Son::DictType<SaveMap>::Register(std::string(SonUtility::SaveMapName));
    Son::ListType<ActorList>::Register(std::string(SonUtility::ActorListName));
    Son::ClassType<Actor>(std::string(SonUtility::ActorName))
        .Field<&Actor::Score>("Score")
        .Field<&Actor::Name>("Name")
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

void LogAll(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors)
        Log::Error(error);
}

// The first messages say what is wrong; a file of garbage would add one per word.
void LogLimited(const Son::Lexer& lexer)
{
    LogAll(lexer.GetErrors());
    if (lexer.GetErrorCount() > lexer.GetErrors().size())
        Log::Error("另有 " + std::to_string(lexer.GetErrorCount() - lexer.GetErrors().size()) +
                   " 条错误没有列出");
}

} // namespace

std::any SonUtility::Read(std::string_view son)
{
    if (std::optional<std::any> value = Son::CanonicalReader::Read(son)) return std::move(*value);
    return ReadWithParser(son);
}

// Only a text whose every token and bracket is in place can lose one entry; the full
// read before this one has logged what is wrong with any other, so this one stays quiet
// and keeps no tokens or messages past the first error, however long the text.
std::any SonUtility::ReadWithout(std::string_view son, std::string_view key)
{
    Son::Lexer lexer(0);
    if (!lexer.Execute(son)) return {};
    try {
        Son::Parser parser;
        if (!parser.Execute(std::move(lexer.GetTokens()))) return {};
        auto* dict = Son::As<Son::DictObj>(parser.GetObj());
        if (dict == nullptr) return {};
        const size_t before = dict->Value.size();
        std::erase_if(dict->Value, [key](const Son::DictObj::Entry& entry) {
            const auto* name = Son::As<Son::StringObj>(entry.first);
            return name != nullptr && name->Value == key;
        });
        if (dict->Value.size() == before) return {};
        return Son::Util::ToObject(parser.GetObj());
    } catch (const Son::SonError& error) {
        Log::Error(error.what());
        return {};
    }
}

std::any SonUtility::ReadWithParser(std::string_view son)
{
    Son::Lexer lexer(MessageLimit);
    if (!lexer.Execute(son)) {
        LogLimited(lexer);
        return {};
    }
    // A damaged save file must leave the store with a default, not with an exception.
    try {
        Son::Parser parser;
        if (!parser.Execute(std::move(lexer.GetTokens()))) {
            LogAll(parser.GetErrors());
            return {};
        }
        return Son::Util::ToObject(parser.GetObj());
    } catch (const Son::SonError& error) {
        Log::Error(error.what());
        return {};
    }
}
