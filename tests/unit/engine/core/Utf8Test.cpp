#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Utf8;

TEST(Utf8Test, PrintableWritesOutEveryControlAndIllFormedByte)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"存档成功 plain ~", "存档成功 plain ~"},
        {"title\x1B]0;owned\x07", "title\\x1B]0;owned\\x07"},
        {"clear\x1B[2J", "clear\\x1B[2J"},
        {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
        {std::string("nul\0soh\x01 del\x7F", 13), "nul\\x00soh\\x01 del\\x7F"},
        // C1 controls are two bytes of UTF-8; a terminal may take U+009B for ESC [.
        {"c1\xC2\x9B"
         "2J \xC2\x80 \xC2\x9F \xC2\xA0",
         "c1\\u009B2J \\u0080 \\u009F \xC2\xA0"},
        {"bad \x9B lone \xE4\xB8 cut \xFF", "bad \\x9B lone \\xE4\\xB8 cut \\xFF"},
        {"backslash \\x1B stays", "backslash \\x1B stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8::Printable(c.text), c.shown) << c.shown;
}

TEST(Utf8Test, IsControlTakesC0DeleteAndC1Only)
{
    for (const char* control : {"\x01", "\x1B", "\x07", "\n", "\t", "\x7F", "\xC2\x80", "\xC2\x9B"})
        EXPECT_TRUE(Utf8::IsControl(control)) << Utf8::Printable(control);
    for (const char* plain : {"a", " ", "~", "\xC2\xA0", "张", "\xEF\xBF\xBD"})
        EXPECT_FALSE(Utf8::IsControl(plain)) << plain;
}

} // namespace

namespace {

struct Sequence {
    const char* bytes;
    size_t length;  // of the well-formed character at the start, or 0
    size_t bad;     // the maximal ill-formed subsequence there, when length is 0
    uint32_t point; // of the character, when well formed
};

} // namespace

// The one decoder the engine, Son and the table sources read UTF-8 with.
TEST(Utf8Test, EachSequenceIsOneCharacterOrItsMaximalIllFormedPart)
{
    const Sequence cases[] = {
        {"A", 1, 0, 0x41},
        {"\xC3\xA9", 2, 0, 0xE9},
        {"\xE4\xB8\xAD", 3, 0, 0x4E2D},
        {"\xF0\x9F\x98\x80", 4, 0, 0x1F600},
        {"\xEF\xBF\xBD", 3, 0, 0xFFFD},
        {"\xC0\x80", 0, 1, 0},         // overlong
        {"\xE0\x80\x80", 0, 1, 0},     // overlong, caught at the second byte
        {"\xED\xA0\x80", 0, 1, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 1, 0}, // above U+10FFFF
        {"\xE4\xB8", 0, 2, 0},         // cut short
        {"\xF0\x9F\x98"
         "A",
         0, 3, 0},         // cut short by a letter
        {"\x80", 0, 1, 0}, // a lone continuation
    };
    for (const Sequence& c : cases) {
        const std::string_view text(c.bytes);
        SCOPED_TRACE(engine::Utf8::Printable(text));
        size_t bad = 0;
        EXPECT_EQ(engine::Utf8::WellFormedLength(text, 0, bad), c.length);
        if (c.length == 0) {
            EXPECT_EQ(bad, c.bad);
            EXPECT_FALSE(engine::Utf8::IsValid(text.substr(0, c.bad)));
        } else {
            EXPECT_EQ(engine::Utf8::CodePoint(text.substr(0, c.length)), c.point);
        }
    }
}
