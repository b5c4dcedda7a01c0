#pragma once

#include "Son/Core/TokenType.h"

#include <cstdint>
#include <string_view>

namespace Son {

// One token of Son text with the position of its first character. Line counts from 1;
// column counts UTF-16 code units (see Lexer for the rule). A plain value, copied freely.
// NOTE: Literal views the text of the lexer that made the token (or a constant), so a
// token is valid only until that lexer runs again or is destroyed. Reading a save file
// makes ten thousands of tokens, and not copying their texts halves the time it takes.
struct Token {
    TokenType Type = TokenType::ILLEGAL;
    std::string_view Literal;
    int32_t Line = 1;
    int32_t Column = 0;
};

} // namespace Son
