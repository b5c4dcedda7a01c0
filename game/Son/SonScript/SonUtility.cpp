#include "Son/SonScript/SonUtility.h"

#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/Core/DictType.h"
#include "Son/Core/Lexer.h"
#include "Son/Core/ListType.h"
#include "Son/Core/Parser.h"
#include "Son/Core/SonError.h"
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
