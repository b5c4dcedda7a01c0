#pragma once

#include "Son/Core/Grammar.h"
#include "Son/Core/TokenType.h"
#include "Son/Core/Writer.h"
#include "Son/Object/IObj.h"

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace Son {

// The token tables and character classes of the lexer, the writer's entry point and the
// conversion of value trees back into typed values.
class Util {
public:
    // --- Tokens

    // The fixed text of each token type, indexed by its value; NUMBER and STRING have none.
    static constexpr std::array<std::string_view, 13> TokenString = {
        "illegal", "null", "true", "false", "", "", ",", ":", "[", "]", "{", "}", "eof"};
    // The keywords, compared exactly: "True" or "NULL" are no keywords.
    static constexpr std::array<std::pair<std::string_view, TokenType>, 3> Keywords = {{
        {"null", TokenType::NULL_},
        {"true", TokenType::TRUE},
        {"false", TokenType::FALSE},
    }};

    // The fixed text of `type`; std::out_of_range for NUMBER and STRING.
    static std::string_view GetTokenToStr(TokenType type)
    {
        const auto at = static_cast<size_t>(type);
        if (at >= TokenString.size() || TokenString[at].empty()) NoTokenText(type);
        return TokenString[at];
    }
    static TokenType LookupIdent(std::string_view identifier)
    {
        for (const auto& [keyword, type] : Keywords) {
            if (identifier == keyword) return type;
        }
        return TokenType::ILLEGAL;
    }
    // The character classes of Grammar, under the names the token operations use.
    static bool IsLetter(char ch) { return Grammar::IsLetter(ch); }
    static bool IsDigit(char ch) { return Grammar::IsDigit(ch); }

    // A string literal's value: a backslash protects the next character, and "\0" stands for
    // the character with code 0, which the lexer would take for the end of the text.
    static std::string Unescape(std::string_view literal);

    // --- Writing

    // Son text of `son`, one line. WriteError for values of kinds Son cannot write.
    template <class T> static std::string ToSon(const T& son)
    {
        Output out;
        Writer::Write(out, son, 0);
        return out.Take();
    }
    // The same text handed to `flush` in pieces as it is made.
    template <class T> static void WriteSon(const T& son, Output::Flush flush)
    {
        Output out(std::move(flush));
        Writer::Write(out, son, 0);
        out.Finish();
    }

    // --- Converting

    // The typed value a tree describes: an empty std::any for null, a bool, a number as
    // Number::Value gives it, a std::string, or a new
    // registered list, dictionary or data-class object held by std::shared_ptr. Lists and
    // dictionaries of unregistered type names convert to null. The tree is consumed: type
    // tags are removed as they are read. Failures raise ConversionError (or
    // DuplicateKeyError for an equal key met twice in a created map).
    static std::any ToObject(const ObjPtr& obj);

private:
    [[noreturn]] static void NoTokenText(TokenType type);
};

} // namespace Son
