#pragma once

#include "Son/Core/Arena.h"
#include "Son/Core/Number.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Son {

class SonType;

// A single pass from text to typed values for text in the form the writer gives it: one
// value, separators in place, each dictionary's "FullName" entry last, each list's type
// name last, registered types only. That is every save file the game wrote itself, and it
// is read here without tokens or a value tree.
//
// Anything else gives no result, and the caller reads the text with the lexer, the parser
// and Util::ToObject, which decide every other case and word every message. A result is
// given only where those would give the same value without an error, so the two readers
// cannot disagree (the save-file fuzz targets compare them). Like the conversion, the
// reader lets a value that does not convert spoil only what takes it in: what the type read
// last leaves unused (the contents of a container named as another kind, the entries of an
// object that name no field) is read but costs nothing.
class CanonicalReader {
public:
    static std::optional<std::any> Read(std::string_view text);

private:
    // A value read but not yet placed: scalars as they are, a registered object as made,
    // so that most values reach their field or list without a std::any around them.
    struct Slot {
        // Failed: a container whose contents did not convert, which spoils what takes it.
        enum class Kind : uint8_t { Null, Bool, Int, Number, Text, Object, Failed };

        Kind kind = Kind::Null;
        bool flag = false;
        int32_t integer = 0;
        // Any number but a short integer, as the literal gave it.
        Number number;
        // Into the text read, or into `unescaped` for a string with escapes.
        std::string_view text;
        std::shared_ptr<void> object;
        const SonType* type = nullptr;

        // The value as the conversion gives it (see Util::ToObject); ConversionError for
        // one that Failed.
        std::any ToAny() &&;
        void Fail()
        {
            kind = Kind::Failed;
            object.reset();
        }
    };

    explicit CanonicalReader(std::string_view text) : text(text) {}

    bool Value(Slot& value);
    bool List(Slot& value);
    bool Dict(Slot& value);
    // A data class of `type` in exactly the writer's bytes, read straight into a new
    // object; null, with `at` where it was, for anything else.
    std::shared_ptr<void> WrittenObject(const SonType& type);
    // Makes room in `objects` for a run of objects of `type` reaching to the end of the text.
    void ReserveRun(const SonType& type);
    // A string's value, as a view that lasts as long as the reader.
    bool String(std::string_view& value);
    // A string literal's value kept in `unescaped`; out of line, as few strings have one.
    [[gnu::noinline]] std::string_view Unescaped(std::string_view literal);
    // The registered type named `name`; the last one found is kept, as a leaderboard names
    // the same type ten thousand times.
    const SonType* Find(std::string_view name);
    bool Number(Slot& value);
    bool Keyword(std::string_view keyword);
    bool Take(char ch);
    void SkipWhitespace()
    {
        // The writer puts a space only after a list's commas: most calls stop at the first
        // byte, without a call.
        if (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') SkipMoreWhitespace();
    }
    void SkipMoreWhitespace();
    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    std::string_view text;
    size_t at = 0;
    int depth = 0;
    // Read elements and entries of the open containers, as in the parser.
    std::vector<Slot> elements;
    std::vector<std::pair<std::string_view, Slot>> entries;
    // The objects of one type that open lists begin with, which is all a leaderboard is:
    // a pointer each, not a whole slot.
    std::vector<std::shared_ptr<void>> objects;
    // The values of strings with escapes, which are not in the text as they are; a deque
    // keeps them in place while views of them wait in slots and entries.
    std::deque<std::string> unescaped;
    const SonType* found = nullptr;
    // The data class the last object read was, which the next object most likely is too.
    const SonType* lastClass = nullptr;
    // Where the objects WrittenObject makes are placed; made at the first of them.
    std::shared_ptr<Arena> arena;
};

} // namespace Son
