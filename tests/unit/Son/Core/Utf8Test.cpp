#include "Son/Core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Son::Utf8;

TEST(Utf8Test, EachMaximalIllFormedSubsequenceBecomesOneReplacement)
{
    const std::string R = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string repaired;
    } cases[] = {
        {"plain 中文😀", "plain 中文😀"},
        {"\xFF", R},
        {"a\xC3(b", "a" + R + "(b"},
        // A truncated four-byte sequence is one subpart; a stray continuation byte is one.
        {"\xF0\x9F\x98", R},
        {"\x80\x80", R + R},
        // Overlong forms and surrogates are no valid prefix beyond their lead byte.
        {"\xE0\x80\xAF", R + R + R},
        {"\xED\xA0\x80", R + R + R},
        {"\xF4\x90\x80\x80", R + R + R + R},
        {"\xC0\xAF", R + R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.repaired);
        EXPECT_EQ(Utf8::Repair(c.text), c.repaired);
    }
}

} // namespace
