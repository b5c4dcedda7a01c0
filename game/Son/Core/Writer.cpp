#include "Son/Core/Writer.h"

#include "Son/Core/Grammar.h"
#include "Son/Core/Words.h"

#include "engine/core/Portable.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Son {
namespace {

template <class F> void WriteFixed(Output& out, F value)
{
    // Shortest digits that read back to the same value, never with an exponent: the lexer
    // has no exponent form. Non-finite values have no Son form at all.
    if (!std::isfinite(value)) throw WriteError("无法写入的数字: 不是有限值");
    char buffer[400];
    const auto result = engine::ToCharsFixed(buffer, buffer + sizeof buffer, value);
    out.Append(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// The characters WriteString protects with a backslash, and what follows the backslash.
bool NeedsEscape(char ch)
{
    return ch == '"' || ch == '\\' || ch == '\0';
}
char Escaped(char ch)
{
    return ch == '\0' ? '0' : ch;
}

constexpr bool Little = std::endian::native == std::endian::little;

// The high bit of each byte of `word` that WriteString protects, and of no other byte.
template <class Word> Word Marks(Word word)
{
    constexpr auto Each = static_cast<Word>(Ones);
    return ZeroBytes<Word>(word ^ (Each * '"')) | ZeroBytes<Word>(word ^ (Each * '\\')) |
           ZeroBytes(word);
}

// The bytes of a word in memory order before the first with a mark (eight if none has).
size_t BeforeMark(uint64_t marks)
{
    return static_cast<size_t>(Little ? std::countr_zero(marks) : std::countl_zero(marks)) / 8;
}

// Most names are 4 to 16 bytes with no character to protect. Such a name is two words that
// overlap, stored as they were loaded; false, with nothing stored, for any other.
template <class Word> bool CopyPlain(char* at, std::string_view value)
{
    const Word head = LoadWord<Word>(value.data());
    const Word tail = LoadWord<Word>(value.data() + value.size() - sizeof(Word));
    if (Marks(head) != 0 || Marks(tail) != 0) return false;
    std::memcpy(at, &head, sizeof head);
    std::memcpy(at + value.size() - sizeof tail, &tail, sizeof tail);
    return true;
}

// Copies `value` to `at`, protected, and returns the end. A longer text goes eight bytes at
// a time, each word stored whole before it is known how much of it is plain, which needs a
// word of room past the protected text (see StringRoom).
char* Protect(char* at, std::string_view value)
{
    const size_t size = value.size();
    if (size >= sizeof(uint64_t) && size <= 2 * sizeof(uint64_t)) {
        if (CopyPlain<uint64_t>(at, value)) return at + size;
    } else if (size >= sizeof(uint32_t) && size < sizeof(uint64_t)) {
        if (CopyPlain<uint32_t>(at, value)) return at + size;
    }
    const char* from = value.data();
    const char* const last = from + size;
    while (last - from >= static_cast<std::ptrdiff_t>(sizeof(uint64_t))) {
        const auto word = LoadWord<uint64_t>(from);
        std::memcpy(at, &word, sizeof word);
        const size_t plain = BeforeMark(Marks(word));
        at += plain;
        from += plain;
        if (plain < sizeof word) {
            *at++ = '\\';
            *at++ = Escaped(*from++);
        }
    }
    for (; from != last; ++from) {
        if (NeedsEscape(*from)) *at++ = '\\';
        *at++ = Escaped(*from);
    }
    return at;
}

// Stores `word` at `at` with its lowest byte first, as a little-endian machine does.
void StoreLowFirst(char* at, uint64_t word)
{
    if constexpr (Little) {
        std::memcpy(at, &word, sizeof word);
    } else {
        for (size_t i = 0; i < sizeof word; ++i)
            at[i] = static_cast<char>(word >> (8 * i));
    }
}

// The eight decimal digits of `value` (below 100,000,000), leading zeros and all, one in
// each byte of a word, the first digit in the lowest byte. Made in a register, every digit
// at once: four digits in each half of the word, two in each quarter, one in each byte, by
// multiplications that divide each part by 100 or 10 without reaching into the next part.
uint64_t EightDigits(uint32_t value)
{
    const uint64_t halves = value / 10000 | uint64_t{value % 10000} << 32;
    const uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
    const uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
    const uint64_t tens = (quarters * 103 >> 10) & 0x000F000F000F000FULL;
    return tens | (quarters - tens * 10) << 8;
}

// How many digits `value` (below 100,000,000) has, by comparisons that wait neither for each
// other nor for the digits: where the text goes on depends on this count alone.
size_t DigitCount(uint32_t value)
{
    return 1 + size_t{value >= 10} + size_t{value >= 100} + size_t{value >= 1000} +
           size_t{value >= 10000} + size_t{value >= 100000} + size_t{value >= 1000000} +
           size_t{value >= 10000000};
}

// The decimal digits of `value` (below 100,000,000) without leading zeros, in eight bytes
// of room. All eight digits are made, then the leading zeros shifted out: a score's length
// differs from one entry to the next, and a branch on it would be mispredicted as often.
char* Digits(char* at, uint32_t value)
{
    const size_t count = DigitCount(value);
    StoreLowFirst(at, (EightDigits(value) | Ones * '0') >> (8 * (8 - count)));
    return at + count;
}

} // namespace

void Writer::WriteAny(Output& out, const std::any& value, int depth)
{
    const std::type_info& held = value.type();
    if (!value.has_value()) {
        out.Append("null");
    } else if (held == typeid(bool)) {
        WriteBool(out, std::any_cast<bool>(value));
    } else if (held == typeid(int32_t)) {
        WriteInteger(out, std::any_cast<int32_t>(value));
    } else if (held == typeid(int64_t)) {
        WriteInteger(out, std::any_cast<int64_t>(value));
    } else if (held == typeid(float)) {
        WriteFloat(out, std::any_cast<float>(value));
    } else if (held == typeid(double)) {
        WriteDouble(out, std::any_cast<double>(value));
    } else if (held == typeid(std::string)) {
        WriteString(out, *std::any_cast<std::string>(&value));
    } else if (const SonType* type = TypeRegistry::Ins().Find(held)) {
        const void* object = type->ObjectOf(value);
        if (object == nullptr) {
            out.Append("null");
        } else {
            WriteObject(out, object, *type, depth);
        }
    } else {
        throw WriteError(Unknown(held));
    }
}

char* Writer::PutBool(char* at, bool value)
{
    const std::string_view text = value ? "true" : "false";
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* Writer::PutInteger(char* at, int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX)
        return std::to_chars(at, at + IntegerRoom, value).ptr;
    // Scores are what a save holds most, all of them int32_t.
    if (value < 0) *at++ = '-';
    const auto magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
    constexpr uint32_t Eight = 100000000;
    if (magnitude < Eight) return Digits(at, magnitude);
    // Nine or ten digits: the first one or two, then eight with their zeros.
    at = Digits(at, magnitude / Eight);
    StoreLowFirst(at, EightDigits(magnitude % Eight) | Ones * '0');
    return at + 8;
}

void Writer::WriteFloat(Output& out, float value)
{
    WriteFixed(out, value);
}

void Writer::WriteDouble(Output& out, double value)
{
    WriteFixed(out, value);
}

char* Writer::PutString(char* at, std::string_view value)
{
    *at++ = '"';
    at = Protect(at, value);
    *at++ = '"';
    return at;
}

std::string Writer::Quoted(std::string_view value)
{
    Output out;
    WriteString(out, value);
    return out.Take();
}

void Writer::TooDeep(const SonType& type)
{
    throw WriteError("无法写入: " + Grammar::TooDeep() + " (" + type.FullName + ")");
}

std::string Writer::Unknown(const std::type_info& type)
{
    return std::string("无法写入的类型: ") + type.name();
}

} // namespace Son
