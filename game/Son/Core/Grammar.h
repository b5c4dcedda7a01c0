#pragma once

#include <string>

namespace Son {

// The character classes and limits of Son text, one home for the lexer, the one-pass
// reader, the number conversion, the parser and the writer, so that what one reads the
// others read and write alike.
class Grammar {
public:
    // Character classes
    static constexpr bool IsWhitespace(char ch)
    {
        return ch == '\n' || ch == '\t' || ch == '\r' || ch == ' ';
    }
    // ASCII letters and the underscore only; letters outside ASCII are illegal characters.
    static constexpr bool IsLetter(char ch)
    {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
    }
    static constexpr bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

    // Limits
    // Containers nested deeper than this are refused by both readers and the writer, so that
    // no text can exhaust the stack of a reader, the conversion or the destructors, and a map
    // that holds itself is not written without end.
    static constexpr int MaxDepth = 512;
    // How the refusal reads in every message: "嵌套超过512层".
    static std::string TooDeep() { return "嵌套超过" + std::to_string(MaxDepth) + "层"; }
};

} // namespace Son
