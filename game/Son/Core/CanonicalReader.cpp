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
constexpr bool EndsToken(char ch)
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
    if (lastClass != nullptr) {
        if (std::shared_ptr<void> object = WrittenObject(*lastClass)) {
            value.kind = Slot::Kind::Object;
            value.type = lastClass;
            value.object = std::move(object);
            --depth;
            return true;
        }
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

namespace {

// The scans below keep their place in a pointer, which stays in a register, rather than
// in `at`, which is set once when a scan has succeeded.

// Whether the `size` bytes at `a` and `b` are the same. Words that overlap at the end
// cover every length from four bytes up without a loop over the bytes left.
template <class Word> bool SameWords(const char* a, const char* b, size_t size)
{
    for (size_t i = 0; i + sizeof(Word) < size; i += sizeof(Word))
        if (LoadWord<Word>(a + i) != LoadWord<Word>(b + i)) return false;
    return LoadWord<Word>(a + size - sizeof(Word)) == LoadWord<Word>(b + size - sizeof(Word));
}

// Field names and a class's tag, a few words each and met a million times in a long
// leaderboard: compared a word at a time rather than through a library call each.
[[gnu::always_inline]] inline bool StartsWith(const char* p, const char* end,
                                              std::string_view literal)
{
    const size_t size = literal.size();
    if (static_cast<size_t>(end - p) < size) return false;
    if (size >= sizeof(uint64_t)) return SameWords<uint64_t>(p, literal.data(), size);
    if (size >= sizeof(uint32_t)) return SameWords<uint32_t>(p, literal.data(), size);
    return std::memcmp(p, literal.data(), size) == 0;
}

// Past the well-formed characters outside ASCII from `p` on, up to the next ASCII byte or
// the text's end; null at one that is ill formed. A Chinese name is such a run, checked
// here in one go rather than a character for each scan of the string.
const char* PastCharacters(std::string_view text, const char* p)
{
    const char* const end = text.data() + text.size();
    do {
        const size_t length = Utf8Length(text, static_cast<size_t>(p - text.data()));
        if (length == 0) return nullptr;
        p += length;
    } while (p != end && static_cast<unsigned char>(*p) >= 0x80);
    return p;
}

// The closing quote of the string whose contents begin at `p`, or null where it has none
// or holds what the full reader must see to (see CanonicalReader::String). `escaped` is
// set if a backslash was met.
const char* StringEnd(std::string_view text, const char* p, bool& escaped)
{
    const char* const end = text.data() + text.size();
    for (;;) {
        if (end - p >= static_cast<std::ptrdiff_t>(Stride)) {
            const size_t skip = FirstSpecial(p);
            p += skip;
            if (skip == Stride) continue;
        } else if (p == end) {
            return nullptr;
        }
        auto ch = static_cast<unsigned char>(*p);
        if (ch == '"') [[likely]]
            return p;
        if (ch == '\\') {
            // The protected character is taken as it is, but it must be UTF-8 all the same.
            escaped = true;
            if (++p == end) return nullptr;
            ch = static_cast<unsigned char>(*p);
        }
        if (ch >= 0x80) {
            p = PastCharacters(text, p);
            if (p == nullptr) return nullptr;
            continue;
        }
        if (ch == '\0') return nullptr;
        ++p;
    }
}

// The digits that begin the eight bytes of `word` (the first in the lowest byte), and
// their value, without a branch on each: a score has anywhere from one to seven digits,
// which a loop would mispredict the end of at every other entry.
struct Digits {
    size_t count;
    uint32_t value;
};
Digits LeadingDigits(uint64_t word)
{
    // Digits become 0 to 9; a byte is one when neither it nor it plus 6 reaches 0x10. A
    // carry out of a byte comes only from one that is no digit, so the first such byte is
    // found exactly.
    const uint64_t values = word ^ (Ones * '0');
    const uint64_t others = (values | (values + Ones * 6)) & (Ones * 0xF0);
    const auto count = static_cast<size_t>(std::countr_zero(others)) / 8;
    if (count == 0 || count == 8) return {count, 0};
    // Shifted to the word's end, with the room before them zeros; then pairs, fours and
    // eights of digits are summed in place (the most significant digit is the first byte).
    uint64_t sum = values << (8 * (8 - count));
    sum = (sum * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FFULL;
    sum = (sum * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFFULL;
    sum = (sum * (10000 * (uint64_t{1} << 32) + 1)) >> 32;
    return {count, static_cast<uint32_t>(sum)};
}

// Past the number at `p` if CanonicalReader::Number reads it as a short integer
// (Slot::Kind::Int), with `value` set; null for any other. A written object goes on for
// more than a word after any of its numbers, so one that does not is left to the general
// way.
const char* PastShortInteger(const char* p, const char* end, int32_t& value)
{
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (end - p <= static_cast<std::ptrdiff_t>(sizeof(uint64_t))) return nullptr;
    auto word = LoadWord<uint64_t>(p);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const Digits digits = LeadingDigits(word);
    if (digits.count == 0 || digits.count > 7 || (negative && digits.value == 0)) return nullptr;
    // A full stop, which would begin a fraction, ends no token.
    if (!EndsToken(p[digits.count])) return nullptr;
    value = negative ? -static_cast<int32_t>(digits.value) : static_cast<int32_t>(digits.value);
    return p + digits.count;
}

} // namespace

// A leaderboard is a million objects of one class, each written the same way: its fields
// in order, each after its quoted name, then its tag. Such an object is read without
// gathering its entries to match them by name. Only the values the general way sets without
// a conversion are taken, so that nothing is set, or thrown, that it would not.
std::shared_ptr<void> CanonicalReader::WrittenObject(const SonType& type)
{
    const char* const end = text.data() + text.size();
    const char* p = text.data() + at + 1;
    if (!arena) arena = std::make_shared<Arena>();
    std::shared_ptr<void> object = type.MakeIn(arena);
    for (const SonField& field : type.Fields) {
        // An optional field the writer left out (a board entry's classic ruleset) is simply
        // not there: the next field's name, or the tag, follows in its place.
        if (!StartsWith(p, end, field.Prefix)) {
            if (field.Optional) continue;
            return nullptr;
        }
        p += field.Prefix.size();
        if (p != end && *p == '"') {
            bool escaped = false;
            const char* const begin = p + 1;
            p = StringEnd(text, begin, escaped);
            if (p == nullptr) return nullptr;
            std::string_view value(begin, static_cast<size_t>(p - begin));
            if (escaped) value = Unescaped(value);
            if (!field.SetText(object.get(), value)) return nullptr;
            ++p;
        } else {
            int32_t value = 0;
            p = PastShortInteger(p, end, value);
            if (p == nullptr || !field.SetInt(object.get(), value)) return nullptr;
        }
        if (p == end || *p != ',') return nullptr;
        ++p;
    }
    if (!StartsWith(p, end, type.Tail)) return nullptr;
    at = static_cast<size_t>(p - text.data()) + type.Tail.size();
    return object;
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
    const char* const begin = text.data() + at;
    bool escaped = false;
    const char* const close = StringEnd(text, begin, escaped);
    if (close == nullptr) return false;
    const std::string_view literal(begin, static_cast<size_t>(close - begin));
    value = escaped ? Unescaped(literal) : literal;
    at = static_cast<size_t>(close - text.data()) + 1;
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
