#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Son {

// A single pass from text to typed values for text in the form the writer gives it: one
// value, separators in place, each dictionary's "FullName" entry last, each list's type
// name last, registered types only. That is every save file the game wrote itself, and it
// is read here without tokens or a value tree.
//
// Anything else gives no result, and the caller reads the text with the lexer, the parser
// and Util::ToObject, which decide every other case and word every message. A result is
// given only where those would give the same value without an error, so the two readers
// cannot disagree (the save-file fuzz target compares them).
class CanonicalReader {
public:
    static std::optional<std::any> Read(std::string_view text);

private:
    explicit CanonicalReader(std::string_view text) : text(text) {}

    bool Value(std::any& value);
    bool List(std::any& value);
    bool Dict(std::any& value);
    bool String(std::string& value);
    bool Number(std::any& value);
    bool Keyword(std::string_view keyword);
    bool Take(char ch);
    void SkipWhitespace();
    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    std::string_view text;
    size_t at = 0;
    int depth = 0;
    // Converted elements and entries of the open containers, as in the parser.
    std::vector<std::any> elements;
    std::vector<std::pair<std::string, std::any>> entries;
};

} // namespace Son
