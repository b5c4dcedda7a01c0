#pragma once

#include <cstdint>
#include <string_view>

namespace Son {

// The kinds of Son tokens. NULL and EOF are macros of the C library, so those two members
// carry a trailing underscore; their printed names (TokenTypeName) are the plain ones.
enum class TokenType : int32_t {
    ILLEGAL = 0,
    NULL_ = 1,
    TRUE = 2,
    FALSE = 3,
    NUMBER = 4,
    STRING = 5,
    COMMA = 6,
    COLON = 7,
    L_BRACKET = 8,
    R_BRACKET = 9,
    L_BRACE = 10,
    R_BRACE = 11,
    EOF_ = 12,
};

// The member name as people read it in messages and tool output ("EOF", "R_BRACKET").
constexpr std::string_view TokenTypeName(TokenType type)
{
    switch (type) {
    case TokenType::ILLEGAL: return "ILLEGAL";
    case TokenType::NULL_: return "NULL";
    case TokenType::TRUE: return "TRUE";
    case TokenType::FALSE: return "FALSE";
    case TokenType::NUMBER: return "NUMBER";
    case TokenType::STRING: return "STRING";
    case TokenType::COMMA: return "COMMA";
    case TokenType::COLON: return "COLON";
    case TokenType::L_BRACKET: return "L_BRACKET";
    case TokenType::R_BRACKET: return "R_BRACKET";
    case TokenType::L_BRACE: return "L_BRACE";
    case TokenType::R_BRACE: return "R_BRACE";
    case TokenType::EOF_: return "EOF";
    }
    return "ILLEGAL";
}

} // namespace Son
