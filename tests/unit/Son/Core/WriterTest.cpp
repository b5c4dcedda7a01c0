#include "Son/Core/Writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text written for `value` one character at a time, as the format states it.
std::string Protected(const std::string& value)
{
    std::string out = "\"";
    for (char ch : value) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\0') {
            out += "\\0";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

TEST(WriterTest, StringsAreProtectedAtEveryOffset)
{
    // Strings are scanned eight bytes at a time; put each character to protect, and a
    // character outside ASCII that is not one, on every side of a word, once and twice.
    for (const std::string& special : {std::string("\""), std::string("\\"), std::string(1, '\0'),
                                       std::string("中"), std::string("\xFF")}) {
        for (size_t before = 0; before < 18; ++before) {
            for (size_t after = 0; after < 18; ++after) {
                for (const std::string& middle : {special, special + "ab" + special}) {
                    const std::string value =
                        std::string(before, 'x') + middle + std::string(after, 'y');
                    EXPECT_EQ(Son::Writer::Quoted(value), Protected(value))
                        << before << " " << after;
                }
            }
        }
    }
    EXPECT_EQ(Son::Writer::Quoted(""), "\"\"");
}

} // namespace
