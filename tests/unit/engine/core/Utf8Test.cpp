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
