#include "Son/Core/CanonicalReader.h"

#include "Son/Core/ConversionError.h"
#include "Son/Core/Grammar.h"
#include "Son/Core/Parser.h"
#include "Son/Core/PlainRun.h"
#include "Son/Core/SonError.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Utf8.h"
#include "Son/Core/Util.h"
#include "Son/Core/Words.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Son {
namespace {

using PlainRun::FirstSpecial;
using PlainRun::Stride;

// Bytes of the well-formed UTF-8 sequence at `text[at]`, or 0. Chinese names are most of
// what is not ASCII in a save file: a three-byte sequence outside the leads with narrower
// second bytes is settled here.
size_t Utf8Length(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && at + 2 < text.size()) {
        const auto second = static_cast<unsigned char>(text[at + 1]);
        const auto third = static_cast<unsigned char>(text[at + 2]);
        if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80) return 3;
    }
    return Utf8::WellFormedLength(text, at);
}

constexpr std::string_view TagKey = "FullName";

// Where a token may end without the lexer reading on into the same token.
bool EndsToken(char ch)
{
    return Grammar::IsWhitespace(ch) || ch == ',' || ch == ':' || ch == ']' || ch == '}' ||
           ch == '\0';
}

} // namespace

std::optional<std::any> CanonicalReader::Read(std::string_view text)
{
    CanonicalReader reader(text);
    Slot value;
    try {
        reader.SkipWhitespace();
        if (!reader.Value(value) || value.kind == Slot::Kind::Failed) return std::nullopt;
        reader.SkipWhitespace();
        if (reader.at != text.size()) return std::nullopt;
        return std::move(value).ToAny();
    } catch (const SonError&) {
        // A value that does not fit: the full reader words the error.
        return std::nullopt;
    }
}

std::any CanonicalReader::Slot::ToAny() &&
{
    switch (kind) {
    case Kind::Null: return {};
    case Kind::Bool: return flag;
    case Kind::Int: return integer;
    case Kind::Number: return number.Value();
    case Kind::Text: return std::string(text);
    case Kind::Object: return type->Box(std::move(object));
    case Kind::Failed: throw ConversionError("未能转换");
    }
    return {};
}

bool CanonicalReader::Value(Slot& value)
{
    switch (Peek()) {
    case '[': return List(value);
    case '{': return Dict(value);
    case '"': value.kind = Slot::Kind::Text; return String(value.text);
    case 't':
        value.kind = Slot::Kind::Bool;
        value.flag = true;
        return Keyword("true");
    case 'f':
        value.kind = Slot::Kind::Bool;
        value.flag = false;
        return Keyword("false");
    case 'n': value.kind = Slot::Kind::Null; return Keyword("null");
    default: return Number(value);
    }
}

// list = "[" { value "," } type-name "]"
bool CanonicalReader::List(Slot& value)
{
    if (++depth > Grammar::MaxDepth) return false;
    ++at;
    const size_t first = elements.size();
    const size_t firstObject = objects.size();
    // The type of the made objects of one type the list begins with, kept in `objects`;
    // the elements from the first that is not one on are kept in `elements`.
    const SonType* run = nullptr;
    Slot tail;
    for (;;) {
        SkipWhitespace();
        Slot element;
        if (!Value(element)) return false;
        SkipWhitespace();
        if (Take(']')) {
            tail = std::move(element);
            break;
        }
        if (!Take(',')) return false;
        if (elements.size() == first && element.kind == Slot::Kind::Object &&
            (run == nullptr || run == element.type)) {
            if (run == nullptr) ReserveRun(*element.type);
            run = element.type;
            objects.push_back(std::move(element.object));
            continue;
        }
        elements.push_back(std::move(element));
    }
    // A type name that is no string spoils the list (the conversion refuses it).
    const SonType* type = tail.kind == Slot::Kind::Text ? Find(tail.text) : nullptr;
    if (tail.kind == Slot::Kind::Text && type == nullptr) return false;
    value.kind = Slot::Kind::Object;
    value.type = type;
    try {
        if (type == nullptr) throw ConversionError("类型名不是字符串");
        value.object = type->Make();
        if (type->Kind == TypeKind::List) {
            void* object = value.object.get();
            type->Reserve(object, elements.size() - first + objects.size() - firstObject);
            for (size_t i = firstObject; i < objects.size(); ++i) {
                if (type->AppendObject(object, objects[i], *run)) continue;
                Slot made;
                made.kind = Slot::Kind::Object;
                made.type = run;
                made.object = std::move(objects[i]);
                type->Append(object, std::move(made).ToAny(), *type);
            }
            for (size_t i = first; i < elements.size(); ++i) {
                Slot& element = elements[i];
                if (element.kind == Slot::Kind::Object &&
                    type->AppendObject(object, element.object, *element.type))
                    continue;
                type->Append(object, std::move(element).ToAny(), *type);
            }
        }
    } catch (const SonError&) {
        value.Fail();
    }
    objects.resize(firstObject);
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(first), elements.end());
    --depth;
    return true;
}

// dict = "{" { string ":" value "," } "\"FullName\"" ":" type-name "}"
bool CanonicalReader::Dict(Slot& value)
{
    if (++depth > Grammar::MaxDepth) return false;
    if (lastClass != nullptr && WrittenObject(*lastClass, value)) {
        --depth;
        return true;
    }
    ++at;
    const size_t first = entries.size();
    std::string_view name;
    for (;;) {
        SkipWhitespace();
        std::string_view key;
        if (!String(key)) return false;
        SkipWhitespace();
        if (!Take(':')) return false;
        SkipWhitespace();
        if (key == TagKey) {
            if (!String(name)) return false;
            SkipWhitespace();
            if (!Take('}')) return false;
            break;
        }
        Slot entry;
        if (!Value(entry)) return false;
        SkipWhitespace();
        if (!Take(',')) return false;
        entries.emplace_back(key, std::move(entry));
    }
    const SonType* type = Find(name);
    if (type == nullptr) return false;
    value.kind = Slot::Kind::Object;
    value.type = type;
    value.object = type->Make();
    void* object = value.object.get();
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(first);
    try {
        if (type->Kind == TypeKind::Dict) {
            for (auto entry = begin; entry != entries.end(); ++entry) {
                type->Add(object, std::string(entry->first), std::move(entry->second).ToAny(),
                          *type);
            }
        } else {
            // A dictionary naming a list type gives the list empty, as the full reader makes
            // it; only a data class is the shape the next object may be read in.
            if (type->Kind == TypeKind::Class) lastClass = type;
            for (const SonField& field : type->Fields) {
                auto match = entries.end();
                for (auto entry = begin; entry != entries.end(); ++entry) {
                    if (entry->first != field.Name) continue;
                    if (match != entries.end()) throw ConversionError("字段重复");
                    match = entry;
                }
                if (match == entries.end()) {
                    if (field.Optional) continue;
                    throw ConversionError("缺少字段");
                }
                Slot& slot = match->second;
                if (slot.kind == Slot::Kind::Int && field.SetInt(object, slot.integer)) continue;
                if (slot.kind == Slot::Kind::Text && field.SetText(object, slot.text)) continue;
                if (slot.kind == Slot::Kind::Number && field.SetNumber(object, slot.number, field))
                    continue;
                field.Assign(object, std::move(slot).ToAny(), field);
            }
            // Entries that name no field are dropped unconverted, as the full reader drops them.
        }
    } catch (const SonError&) {
        value.Fail();
    }
    entries.erase(begin, entries.end());
    --depth;
    return true;
}

// A leaderboard is a million objects of one class, each written the same way: its fields
// in order, each after its quoted name, then its tag. Such an object is read without
// gathering its entries to match them by name. Only the values the general way sets without
// a conversion are taken, so that nothing is set, or thrown, that it would not.
bool CanonicalReader::WrittenObject(const SonType& type, Slot& value)
{
    const size_t start = at;
    ++at;
    if (!arena) arena = std::make_shared<Arena>();
    std::shared_ptr<void> object = type.MakeIn(arena);
    for (const SonField& field : type.Fields) {
        // An optional field the writer left out (a board entry's classic ruleset) is simply
        // not there: the next field's name, or the tag, follows in its place.
        if (!Literal(field.Prefix)) {
            if (field.Optional) continue;
            at = start;
            return false;
        }
        bool set = false;
        if (Peek() == '"') {
            std::string_view text;
            set = String(text) && field.SetText(object.get(), text);
        } else {
            Slot number;
            set = Number(number) && number.kind == Slot::Kind::Int &&
                  field.SetInt(object.get(), number.integer);
        }
        if (!set || !Take(',')) {
            at = start;
            return false;
        }
    }
    if (!Literal(type.Tail)) {
        at = start;
        return false;
    }
    value.kind = Slot::Kind::Object;
    value.type = &type;
    value.object = std::move(object);
    return true;
}

// A run of objects of one class is a leaderboard of up to a million entries. Growing
// `objects` to it by doubling would touch twice its memory; room for as many objects as
// the rest of the text could hold costs address space only, not memory, where it is not
// filled.
void CanonicalReader::ReserveRun(const SonType& type)
{
    const size_t shortest = type.Tail.size() + 1; // "{" and the tag, less any field
    const size_t most = (text.size() - at) / shortest + 1;
    if (most > objects.capacity() - objects.size()) objects.reserve(objects.size() + most);
}

namespace {

// Whether the `size` bytes at `a` and `b` are the same. Words that overlap at the end
// cover every length from four bytes up without a loop over the bytes left.
template <class Word> bool SameWords(const char* a, const char* b, size_t size)
{
    for (size_t i = 0; i + sizeof(Word) < size; i += sizeof(Word))
        if (LoadWord<Word>(a + i) != LoadWord<Word>(b + i)) return false;
    return LoadWord<Word>(a + size - sizeof(Word)) == LoadWord<Word>(b + size - sizeof(Word));
}

} // namespace

// Field names and a class's tag, a few words each and met a million times in a long
// leaderboard: compared here a word at a time rather than through a library call each.
bool CanonicalReader::Literal(std::string_view literal)
{
    const size_t size = literal.size();
    if (text.size() - at < size) return false;
    const char* here = text.data() + at;
    bool same = true;
    if (size >= sizeof(uint64_t)) {
        same = SameWords<uint64_t>(here, literal.data(), size);
    } else if (size >= sizeof(uint32_t)) {
        same = SameWords<uint32_t>(here, literal.data(), size);
    } else {
        same = std::memcmp(here, literal.data(), size) == 0;
    }
    if (!same) return false;
    at += size;
    return true;
}

const SonType* CanonicalReader::Find(std::string_view name)
{
    if (found == nullptr || found->FullName != name) found = TypeRegistry::Ins().Find(name);
    return found;
}

// Text that is not UTF-8 is repaired by the lexer; text with a character of code 0 ends
// there. Both are left to the full reader. Outside strings no such byte passes the
// grammar, so strings are the only place they are looked for.
bool CanonicalReader::String(std::string_view& value)
{
    if (!Take('"')) return false;
    const size_t begin = at;
    bool escaped = false;
    for (;;) {
        if (at + Stride <= text.size()) {
            const size_t skip = FirstSpecial(text.data() + at);
            at += skip;
            if (skip == Stride) continue;
        } else if (at >= text.size()) {
            return false;
        }
        auto ch = static_cast<unsigned char>(text[at]);
        if (ch == '"') break;
        if (ch == '\\') {
            // The protected character is taken as it is, but it must be UTF-8 all the same.
            escaped = true;
            if (++at >= text.size()) return false;
            ch = static_cast<unsigned char>(text[at]);
        }
        if (ch >= 0x80) {
            const size_t length = Utf8Length(text, at);
            if (length == 0) return false;
            at += length;
            continue;
        }
        if (ch == '\0') return false;
        ++at;
    }
    const std::string_view literal = text.substr(begin, at - begin);
    value = escaped ? Unescaped(literal) : literal;
    ++at;
    return true;
}

std::string_view CanonicalReader::Unescaped(std::string_view literal)
{
    return unescaped.emplace_back(Util::Unescape(literal));
}

// number = ( "-" | digit ) { digit } [ "." { digit } ]
bool CanonicalReader::Number(Slot& value)
{
    const size_t begin = at;
    const bool negative = Peek() == '-';
    if (negative) ++at;
    const size_t digits = at;
    int32_t whole = 0;
    while (Util::IsDigit(Peek())) {
        // Only read for seven digits or fewer, so no overflow matters.
        whole = static_cast<int32_t>(static_cast<uint32_t>(whole) * 10u +
                                     static_cast<uint32_t>(text[at] - '0'));
        ++at;
    }
    const size_t count = at - digits;
    if (!negative && count == 0) return false;
    const bool fraction = Peek() == '.';
    if (fraction) {
        do {
            ++at;
        } while (Util::IsDigit(Peek()));
    }
    if (!EndsToken(Peek())) return false;
    // A score: a short integer, which every float holds exactly, so it is its own nearest
    // float and converts back to the same int32_t. Minus zero is left to Number, as a
    // floating field keeps its sign.
    if (!fraction && count != 0 && count <= 7 && !(negative && whole == 0)) {
        value.kind = Slot::Kind::Int;
        value.integer = negative ? -whole : whole;
        return true;
    }
    if (Number::Parse(text.substr(begin, at - begin), value.number) != std::errc()) return false;
    value.kind = Slot::Kind::Number;
    return true;
}

bool CanonicalReader::Keyword(std::string_view keyword)
{
    if (text.substr(at, keyword.size()) != keyword) return false;
    at += keyword.size();
    return !Util::IsLetter(Peek()) && !Util::IsDigit(Peek());
}

bool CanonicalReader::Take(char ch)
{
    if (Peek() != ch) return false;
    ++at;
    return true;
}

void CanonicalReader::SkipMoreWhitespace()
{
    while (Grammar::IsWhitespace(Peek()))
        ++at;
}

} // namespace Son
