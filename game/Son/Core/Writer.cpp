#include "Son/Core/Writer.h"

#include "Son/Core/Grammar.h"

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

constexpr uint64_t Ones = 0x0101010101010101ULL;
constexpr bool Little = std::endian::native == std::endian::little;

constexpr uint64_t Highs = Ones * 0x80;

// The high bit of each byte of `word` that is zero, and of no other byte (no carry crosses
// from one byte into the next, so a mark is exact in either byte order).
uint64_t ZeroBytes(uint64_t word)
{
    return ~(((word & ~Highs) + ~Highs) | word | ~Highs);
}

// The high bit of each byte of `word` that WriteString protects, and of no other byte.
uint64_t Marks(uint64_t word)
{
    return ZeroBytes(word ^ (Ones * '"')) | ZeroBytes(word ^ (Ones * '\\')) | ZeroBytes(word);
}

// The bytes of a word in memory order before the first with a mark (eight if none has).
size_t BeforeMark(uint64_t marks)
{
    return static_cast<size_t>(Little ? std::countr_zero(marks) : std::countl_zero(marks)) / 8;
}

// The `size` (below eight) bytes at `p` as the first bytes of a word, zeros after them: two
// loads that overlap, or three single bytes, instead of a load per byte. Little-endian.
uint64_t LoadShort(const char* p, size_t size)
{
    if (size >= 4) {
        uint32_t low = 0;
        uint32_t high = 0;
        std::memcpy(&low, p, sizeof low);
        std::memcpy(&high, p + size - 4, sizeof high);
        return low | uint64_t{high} << (8 * (size - 4));
    }
    if (size == 0) return 0;
    const auto byte = [p](size_t at) { return uint64_t{static_cast<unsigned char>(p[at])}; };
    return byte(0) | byte(size / 2) << (8 * (size / 2)) | byte(size - 1) << (8 * (size - 1));
}

// Copies `value` to `at`, protected, and returns the end. Names seldom hold a character to
// protect: they go eight bytes at a time, each word stored whole before it is known how much
// of it is plain, which needs a word of room past the protected text (see StringRoom).
char* Protect(char* at, std::string_view value)
{
    const char* from = value.data();
    const char* const last = from + value.size();
    while (last - from >= static_cast<std::ptrdiff_t>(sizeof(uint64_t))) {
        uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(at, &word, sizeof word);
        const size_t plain = BeforeMark(Marks(word));
        at += plain;
        from += plain;
        if (plain < sizeof word) {
            *at++ = '\\';
            *at++ = Escaped(*from++);
        }
    }
    // The rest, shorter than a word, in one word too when none of it is to be protected.
    const auto rest = static_cast<size_t>(last - from);
    if constexpr (Little) {
        const uint64_t word = LoadShort(from, rest);
        if (BeforeMark(Marks(word)) >= rest) {
            std::memcpy(at, &word, sizeof word);
            return at + rest;
        }
    }
    for (; from != last; ++from) {
        if (NeedsEscape(*from)) *at++ = '\\';
        *at++ = Escaped(*from);
    }
    return at;
}

// Two decimal digits for each number below 100.
constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324"
                              "25262728293031323334353637383940414243444546474849"
                              "50515253545556575859606162636465666768697071727374"
                              "75767778798081828384858687888990919293949596979899";

// The two digits of `value` (below 100) as they lie in memory, in the low bytes of a word.
uint64_t Pair(uint32_t value)
{
    uint16_t pair = 0;
    std::memcpy(&pair, DigitPairs + value * 2, sizeof pair);
    return pair;
}

// The eight digits of `value` (below 100,000,000), leading zeros and all, in memory order in
// a word. Put together in a register: stored as pairs and loaded whole, they would wait for
// the stores to reach memory.
uint64_t EightDigits(uint32_t value)
{
    const uint32_t high = value / 10000;
    const uint32_t low = value % 10000;
    const uint64_t pairs[] = {Pair(high / 100), Pair(high % 100), Pair(low / 100), Pair(low % 100)};
    return Little ? pairs[0] | pairs[1] << 16 | pairs[2] << 32 | pairs[3] << 48
                  : pairs[0] << 48 | pairs[1] << 32 | pairs[2] << 16 | pairs[3];
}

// How many digits `value` (below 100,000,000) has, by comparisons that do not wait for
// each other, nor for the digits.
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
    const size_t zeros = 8 - count;
    const uint64_t word = EightDigits(value);
    const uint64_t digits = Little ? word >> (8 * zeros) : word << (8 * zeros);
    std::memcpy(at, &digits, sizeof digits);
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
    const uint64_t rest = EightDigits(magnitude % Eight);
    std::memcpy(at, &rest, sizeof rest);
    return at + sizeof rest;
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

void Writer::WriteObject(Output& out, const void* object, const SonType& type, int depth)
{
    if (depth >= Grammar::MaxDepth)
        throw WriteError("无法写入: " + Grammar::TooDeep() + " (" + type.FullName + ")");
    type.Write(out, object, depth + 1, type);
}

std::string Writer::Unknown(const std::type_info& type)
{
    return std::string("无法写入的类型: ") + type.name();
}

} // namespace Son
