#include "Son/Core/Writer.h"

#include "Son/Core/ClassType.h"
#include "Son/Core/Util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Data classes whose field names and tags are too long for the writer's short copies, or
// that have no field at all.
struct NoFields {};
struct LongNames {
    bool SwitchedOnWhenTheGameStartsForTheFirstTime = false;
    int64_t Big = 0;
};

[[maybe_unused]] const bool writerTypesRegistered = [] {
    Son::ClassType<NoFields>("Test.NoFields").Register();
    Son::ClassType<LongNames>("Test.ClassWithANameLongerThanAShortCopy")
        .Field<&LongNames::SwitchedOnWhenTheGameStartsForTheFirstTime>(
            "SwitchedOnWhenTheGameStartsForTheFirstTime")
        .Field<&LongNames::Big>("Big")
        .Register();
    return true;
}();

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

TEST(WriterTest, IntegersAreTheirDecimalDigits)
{
    // Each side of every power of ten, where the count of digits changes, both signs, and
    // the ends of both integer types.
    std::vector<int64_t> values = {
        0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
        std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // 10^18 is the last power an int64_t holds: the loop stops before the next one.
    for (int64_t power = 1;; power *= 10) {
        for (const int64_t value : {power - 1, power, power + 1, power * 5 + 7})
            values.insert(values.end(), {value, -value});
        if (power == 1000000000000000000) break;
    }
    for (const int64_t value : values) {
        Son::Output out;
        Son::Writer::WriteInteger(out, value);
        EXPECT_EQ(out.Take(), std::to_string(value));
    }
}

TEST(WriterTest, PiecesAreWholeWhereTheRoomRunsOut)
{
    // The output starts with room for 256 characters: each piece is written from every
    // offset around that edge, so that it is the piece that makes the output grow.
    const std::string plain = "player_12345678"; // copied as two words
    const std::string longer = std::string(40, 'x') + "\"" + std::string(9, 'y');
    const struct {
        std::string text;
        std::string written;
    } strings[] = {
        {"", "\"\""},
        {"Ann", "\"Ann\""},
        {plain, "\"" + plain + "\""},
        {"Bob \"B\"", R"("Bob \"B\"")"},
        {longer, "\"" + Protected(longer).substr(1)},
    };
    const Son::Snippet lead(",\"Name\":");
    const Son::Snippet wide(std::string(Son::Snippet::Short + 1, 'w'));
    for (size_t filled = 200; filled <= 260; ++filled) {
        const std::string filler(filled, 'f');
        for (const auto& [text, written] : strings) {
            Son::Output out;
            out.Append(filler);
            Son::Writer::WriteString(out, text);
            EXPECT_EQ(out.Take(), filler + written) << filled << " " << text;
        }
        for (const Son::Snippet* snippet : {&lead, &wide}) {
            Son::Output out;
            out.Append(filler);
            out.Append(*snippet);
            Son::Writer::WriteInteger(out, -1234567890);
            EXPECT_EQ(out.Take(), filler + std::string(snippet->View()) + "-1234567890") << filled;
        }
    }
}

TEST(WriterTest, DataClassesWithoutFieldsOrWithLongNamesAreWrittenWhole)
{
    auto longNames = std::make_shared<LongNames>();
    longNames->SwitchedOnWhenTheGameStartsForTheFirstTime = true;
    longNames->Big = -9000000000;
    EXPECT_EQ(Son::Util::ToSon(std::make_shared<NoFields>()), R"({"FullName":"Test.NoFields"})");
    EXPECT_EQ(Son::Util::ToSon(longNames),
              R"({"SwitchedOnWhenTheGameStartsForTheFirstTime":true,"Big":-9000000000,)"
              R"("FullName":"Test.ClassWithANameLongerThanAShortCopy"})");
}

} // namespace
