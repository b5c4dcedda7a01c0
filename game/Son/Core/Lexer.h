#pragma once

#include "Son/Core/Token.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Son {

// First stage of reading Son text: the whole text becomes a list of tokens ending with EOF,
// and every illegal token leaves one message. The lexer never stops early: it reads to the
// end (or to the first character with code 0) so that all problems are reported at once.
//
// Positions count UTF-16 code units, as people's editors and the game's logs always have:
// the text arrives as UTF-8 and each character outside the Basic Multilingual Plane counts
// twice. The first line's columns start at 0 and later lines' at 1, because a line feed
// resets the column before the read that steps past it.
//
// A lexer made with an error limit is for readers that take only a run without errors: it
// keeps the first `errorLimit` messages and only counts the rest, and keeps no tokens from
// the first error on. Sixty megabytes of stray words then cost neither a token nor a
// message per word. A reader that steps over the errors of one part of the text (see
// Parser::LeaveOut) passes `errorTokens` as well: the tokens, illegal ones included, are
// kept as long as there were no more errors than that.
class Lexer {
public:
    Lexer() = default;
    explicit Lexer(size_t errorLimit, size_t errorTokens = 0)
        : errorLimit(errorLimit), errorTokens(errorTokens)
    {
    }

    // Reads the whole of `code`; true when no error was recorded.
    bool Execute(std::string_view code);

    // The live lists of the last run. The tokens view this lexer's copy of the text.
    std::vector<Token>& GetTokens() { return tokens; }
    const std::vector<std::string>& GetErrors() const { return errors; }
    // Every error of the last run, kept or not.
    size_t GetErrorCount() const { return errorCount; }
    // Whether every token of the last run is in GetTokens.
    bool KeptEveryToken() const { return errorCount <= errorTokens; }

private:
    TokenType NextToken();
    TokenType AddToken(TokenType type, bool doubleChar);
    TokenType Record(TokenType type, size_t begin, size_t end, int32_t tokenColumn);
    void RecordIllegal(std::string_view literal, int32_t tokenColumn);
    void SkipWhitespace();
    TokenType ReadNumber();
    TokenType ReadIdentifier();
    TokenType ReadString();
    TokenType ReadIllegalChar();
    // Counts one error; true when its message is to be kept.
    bool CountError();
    void Keep(const Token& token);
    void ReadChar() { ++position, ++column; }
    char Current() const { return input[position]; }

    // `input` is a std::string so that its terminating NUL stands for the end of the text.
    std::string input;
    size_t position = 0;
    int32_t line = 1;
    int32_t column = 0;
    std::vector<Token> tokens;
    std::vector<std::string> errors;
    size_t errorCount = 0;
    size_t errorLimit = std::numeric_limits<size_t>::max();
    size_t errorTokens = std::numeric_limits<size_t>::max();
};

} // namespace Son
