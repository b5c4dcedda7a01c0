#pragma once

#include "Son/Core/Token.h"

#include <cstdint>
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
class Lexer {
public:
    // Reads the whole of `code`; true when no error was recorded.
    bool Execute(std::string_view code);

    // The live lists of the last run.
    std::vector<Token>& GetTokens() { return tokens; }
    const std::vector<std::string>& GetErrors() const { return errors; }

private:
    TokenType NextToken();
    TokenType AddToken(TokenType type, bool doubleChar);
    TokenType Record(TokenType type, size_t begin, size_t end, int32_t tokenColumn);
    void RecordIllegal(std::string literal, int32_t tokenColumn);
    void SkipWhitespace();
    TokenType ReadNumber();
    TokenType ReadIdentifier();
    TokenType ReadString();
    TokenType ReadIllegalChar();
    void ReadChar() { ++position, ++column; }
    char Current() const { return input[position]; }

    // `input` is a std::string so that its terminating NUL stands for the end of the text.
    std::string input;
    size_t position = 0;
    int32_t line = 1;
    int32_t column = 0;
    std::vector<Token> tokens;
    std::vector<std::string> errors;
};

} // namespace Son
