#include "Son/Core/Writer.h"

#include "Son/Core/Grammar.h"

#include "engine/core/Portable.h"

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

bool NeedsEscape(char ch)
{
    return ch == '"' || ch == '\\' || ch == '\0';
}

// Offset of the first character from `at` on that WriteString protects, or the size.
size_t FirstEscape(std::string_view value, size_t at)
{
    constexpr uint64_t Lows = 0x7F7F7F7F7F7F7F7FULL;
    constexpr uint64_t Ones = 0x0101010101010101ULL;
    // The high bit of each byte of `word` that is zero, and of no other byte.
    const auto zeroBytes = [](uint64_t word) { return ~(((word & Lows) + Lows) | word | Lows); };
    const auto marks = [&](uint64_t word) {
        return zeroBytes(word ^ (Ones * '"')) | zeroBytes(word ^ (Ones * '\\')) | zeroBytes(word);
    };
    if constexpr (std::endian::native == std::endian::little) {
        if (value.size() >= sizeof(uint64_t)) {
            uint64_t word = 0;
            for (; at + sizeof word <= value.size(); at += sizeof word) {
                std::memcpy(&word, value.data() + at, sizeof word);
                if (const uint64_t found = marks(word); found != 0)
                    return at + static_cast<size_t>(std::countr_zero(found)) / 8;
            }
            if (at == value.size()) return at;
            // The last eight bytes, less those before `at`, which were looked at already.
            const size_t last = value.size() - sizeof word;
            std::memcpy(&word, value.data() + last, sizeof word);
            const uint64_t found = marks(word) & (~uint64_t{0} << ((at - last) * 8));
            return found == 0 ? value.size()
                              : last + static_cast<size_t>(std::countr_zero(found)) / 8;
        }
    }
    while (at < value.size() && !NeedsEscape(value[at]))
        ++at;
    return at;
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

void Writer::WriteInteger(Output& out, int64_t value)
{
    constexpr size_t Longest = 20; // "-9223372036854775808"
    char* at = out.Room(Longest);
    // Scores are what a save holds most: an int32_t's digits come quicker than an int64_t's.
    const auto result = value >= INT32_MIN && value <= INT32_MAX
                            ? std::to_chars(at, at + Longest, static_cast<int32_t>(value))
                            : std::to_chars(at, at + Longest, value);
    out.Advance(result.ptr);
}

void Writer::WriteFloat(Output& out, float value)
{
    WriteFixed(out, value);
}

void Writer::WriteDouble(Output& out, double value)
{
    WriteFixed(out, value);
}

void Writer::WriteString(Output& out, std::string_view value)
{
    // Room for the worst, every character protected, so that the pieces go in unchecked.
    char* at = out.Room(value.size() * 2 + 2);
    *at++ = '"';
    // Names seldom hold a character to protect: look for one eight bytes at a time and
    // copy the run before it whole.
    size_t from = 0;
    for (size_t stop = FirstEscape(value, 0); stop < value.size();
         stop = FirstEscape(value, stop + 1)) {
        std::memcpy(at, value.data() + from, stop - from);
        at += stop - from;
        *at++ = '\\';
        *at++ = value[stop] == '\0' ? '0' : value[stop];
        from = stop + 1;
    }
    std::memcpy(at, value.data() + from, value.size() - from);
    at += value.size() - from;
    *at++ = '"';
    out.Advance(at);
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
