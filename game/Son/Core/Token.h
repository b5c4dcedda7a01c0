#pragma once

#include "Son/Core/TokenType.h"

#include <cstdint>
#include <string>

namespace Son {

// One token of Son text with the position of its first character. Line counts from 1;
// column counts UTF-16 code units (see Lexer for the rule). A plain value, copied freely.
struct Token {
    TokenType Type = TokenType::ILLEGAL;
    std::string Literal;
    int32_t Line = 1;
    int32_t Column = 0;
};

} // namespace Son
