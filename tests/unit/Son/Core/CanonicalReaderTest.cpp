#include "Son/Core/CanonicalReader.h"

#include "Son/Core/ListType.h"
#include "Son/Core/Util.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using Son::CanonicalReader;

// A list that takes any value, so that objects and other values can share one.
using AnyList = std::vector<std::any>;
[[maybe_unused]] const bool anyListRegistered = [] {
    Son::ListType<AnyList>::Register("Test.List<any>");
    return true;
}();

// The one-pass reader either declines or agrees with the full reader, which logs nothing.
class CanonicalReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The readers are fed broken text on purpose; the fixture counts every line itself.
        AllowErrorLog("");
        previous = engine::SetLogSink([this](engine::LogSeverity, std::string_view) { ++logged; });
    }
    void TearDown() override { engine::SetLogSink(previous); }

    // Whether the one-pass reader read `text`, checked against the full reader.
    bool ReadsAlike(const std::string& text)
    {
        const auto fast = CanonicalReader::Read(text);
        logged = 0;
        const std::any full = SonUtility::ReadWithParser(text);
        if (!fast) return false;
        EXPECT_EQ(logged, 0);
        EXPECT_EQ(Son::Util::ToSon(*fast), Son::Util::ToSon(full));
        return true;
    }

    int logged = 0;
    engine::LogSink previous;
};

const std::string M = R"("FullName":"Dictionary<string,any>"})";

TEST_F(CanonicalReaderTest, ReadsWhatTheWriterWrites)
{
    const std::vector<std::string> written = {
        "true",
        "-35",
        "2.5",
        "null",
        R"("a\"b\\c\0")",
        R"(["List<Actor>"])",
        R"({"Score":1200,"Name":"张三😀","FullName":"Actor"})",
        R"({"SaveActor":[{"Score":1200,"Name":"abc","FullName":"Actor"}, {"Score":800,"Name":"xyz","FullName":"Actor"}, "List<Actor>"],"CloseMusic":true,)" +
            M,
        "{" + M,
        R"({"n":{"x":["List<Actor>"],"y":-0.5,)" + M + "," + M,
        " \t\r\n[\"Actor\"] \n",
    };
    for (const std::string& text : written)
        EXPECT_TRUE(ReadsAlike(text)) << text;
}

TEST_F(CanonicalReaderTest, NumbersReadAlikeOnBothSidesOfTheShortIntegerPath)
{
    // Integers of up to seven digits are taken as they are; longer ones and fractions go
    // to the nearest float first, and are integers only if that float is one.
    const std::vector<std::string> numbers = {
        "0",        "-0",        "007",       "9999999",    "-9999999",   "10000000",
        "16777217", "-16777217", "123456789", "2147483520", "2147483647", "-2147483648",
        "0.5",      "-0.25",     "3.0",       "-7.000",     "0000000012", "-00000001",
    };
    for (const std::string& number : numbers)
        EXPECT_TRUE(ReadsAlike("{\"n\":" + number + "," + M)) << number;
    for (const char* score : {"1200", "-35", "9999999", "12345678", "-2147483648"}) {
        EXPECT_TRUE(
            ReadsAlike(R"({"Score":)" + std::string(score) + R"(,"Name":"a","FullName":"Actor"})"))
            << score;
    }
}

TEST_F(CanonicalReaderTest, ScoresOfEveryLengthReadAlikeAfterTheFirstEntry)
{
    // After the first entry, a score is read eight bytes at a time; its digits end at every
    // place in that word, or past it.
    const std::string first = R"({"Score":1,"Name":"a","FullName":"Actor"}, )";
    const struct {
        std::string score;
        bool read;
    } scores[] = {
        {"0", true},          {"7", true},           {"-0", true},          {"-7", true},
        {"10", true},         {"-99", true},         {"305", true},         {"4096", true},
        {"-80000", true},     {"123456", true},      {"1000000", true},     {"9999999", true},
        {"-9999999", true},   {"0000000", true},     {"-0000000", true},    {"00012", true},
        {"10000000", true},   {"99999999", true},    {"-12345678", true},   {"123456789", true},
        {"2147483647", true}, {"-2147483648", true}, {"7.0", true},         {"1.5", false},
        {"-", false},         {"--1", false},        {"1-", false},         {"1e5", false},
        {"0x10", false},      {"12a", false},        {"2147483648", false},
    };
    for (const auto& [score, read] : scores) {
        for (const char* after : {R"(,"Name":"b")", R"(,"Name":"b","Kind":1)"}) {
            const std::string second = R"({"Score":)" + score + after + R"(,"FullName":"Actor"})";
            const std::string text = "[" + first + second + ", \"List<Actor>\"]";
            EXPECT_EQ(ReadsAlike(text), read) << text;
        }
    }
}

TEST_F(CanonicalReaderTest, EscapesReadAlikeAtEveryOffset)
{
    // Strings are scanned eight or sixteen bytes at a time; put each escape on every side
    // of a word.
    for (const std::string escape : {"\\\"", "\\\\", "\\0", "中", "\\中", "😀"}) {
        for (size_t before = 0; before < 18; ++before) {
            for (size_t after = 0; after < 18; ++after) {
                const std::string text =
                    "\"" + std::string(before, 'x') + escape + std::string(after, 'y') + "\"";
                EXPECT_TRUE(ReadsAlike(text)) << text;
            }
        }
    }
    EXPECT_FALSE(ReadsAlike("\"abcdefgh\\"));
    EXPECT_FALSE(ReadsAlike("\"abcdefgh\xE4\xB8"));
}

TEST_F(CanonicalReaderTest, DeclinesBytesThatAreNoUtf8AtEveryOffset)
{
    // Strings are checked as they are scanned, a word at a time; text outside them by the
    // grammar. Each of these bytes is declined wherever it falls.
    const std::vector<std::string> bad = {
        std::string(1, '\0'),
        std::string("\\\0", 2),
        "\xFF",
        "\xC0\xAF",
        "\xED\xA0\x80",
        "\xE4\xB8",
        "\xE4\xB8x",
        "\\\xE4\xB8",
        "\xF4\x90\x80\x80",
        "\x80",
    };
    for (const std::string& bytes : bad) {
        for (size_t before = 0; before < 18; ++before) {
            const std::string padding(before, 'x');
            for (const std::string& text :
                 {"\"" + padding + bytes + "yy\"", "{\"" + padding + bytes + "\":1," + M,
                  "{\"" + padding + "\":" + bytes + "1," + M}) {
                EXPECT_FALSE(ReadsAlike(text)) << testing::PrintToString(text);
            }
        }
    }
    EXPECT_FALSE(ReadsAlike("\"abcdefghijklmno"));
}

TEST_F(CanonicalReaderTest, ObjectsAfterTheFirstOfTheirClassReadAlikeHoweverWritten)
{
    // After one entry of a class the next are expected in the writer's exact bytes; each
    // of these differs from them somewhere and must read as the full reader reads it.
    const std::string first = R"({"Score":1,"Name":"a","FullName":"Actor"}, )";
    const std::vector<std::pair<std::string, bool>> seconds = {
        {R"({"Score":2,"Name":"b","FullName":"Actor"})", true},
        {R"({"Name":"b","Score":2,"FullName":"Actor"})", true},
        {R"({"Score":2,"Name":"b\"c","FullName":"Actor"})", true},
        {R"({"Score":-2147483648,"Name":"b","FullName":"Actor"})", true},
        {R"({"Score":2.0,"Name":"b","FullName":"Actor"})", true},
        {R"({"Score":2,"Name":"b","Extra":3,"FullName":"Actor"})", true},
        {R"({ "Score":2,"Name":"b","FullName":"Actor"})", true},
        {R"({"Score":2,"Name":"b","FullName": "Actor"})", true},
        {R"({"Sc\ore":2,"Name":"b","FullName":"Actor"})", true},
        // The ruleset is written only where it is not classic, after the name.
        {R"({"Score":2,"Name":"b","Kind":1,"FullName":"Actor"})", true},
        {R"({"Score":2,"Kind":1,"Name":"b","FullName":"Actor"})", true},
        {R"({"Kind":1,"Score":2,"Name":"b","FullName":"Actor"})", true},
        {R"({"Score":2,"Name":"b","Kind":1.5,"FullName":"Actor"})", false},
        {R"({"Score":2,"Name":"b","Kind":"1","FullName":"Actor"})", false},
        {R"({"Score":2,"Name":"b","Kind":1,"Kind":1,"FullName":"Actor"})", false},
        {R"({"Score":2,"Name":"b","Kind":1,"FullName":"Actor")", false},
        {R"({"Score":2,"Name":"b","FullName":"Dictionary<string,any>"})", false},
        {R"({"Score":2,"Name":"b",)" + M, false},
        {R"({"Score":"2","Name":"b","FullName":"Actor"})", false},
        {R"({"Score":2,"Name":7,"FullName":"Actor"})", false},
        {R"({"Score":2,"FullName":"Actor"})", false},
        {R"({"Score":2,"Name":"b","FullName":"Actor")", false},
    };
    for (const auto& [second, read] : seconds) {
        const std::string text = "[" + first + second + ", \"List<Actor>\"]";
        EXPECT_EQ(ReadsAlike(text), read) << text;
        const std::string inside = "{\"n\":" + text + ",\"m\":" + second + "," + M;
        EXPECT_EQ(ReadsAlike(inside), read) << inside;
    }
}

// The names before the values and the tag are compared a word at a time: a single byte
// changed anywhere in them must not pass for the writer's bytes.
TEST_F(CanonicalReaderTest, EveryByteOfAFieldNameAndOfTheTagCounts)
{
    const std::string first = R"({"Score":1,"Name":"a","FullName":"Actor"}, )";
    const std::string second = R"({"Score":2,"Name":"b","FullName":"Actor"})";
    for (size_t at = 0; at < second.size(); ++at) {
        if (second[at] == '2' || second[at] == 'b') continue; // the values themselves
        std::string changed = second;
        changed[at] = second[at] == 'x' ? 'y' : 'x';
        const std::string text = "[" + first + changed + ", \"List<Actor>\"]";
        ReadsAlike(text);
    }
}

TEST_F(CanonicalReaderTest, ListsKeepTheOrderOfObjectsAmongOtherValues)
{
    // The objects of one type a list begins with are kept apart from what follows them;
    // wherever the first other value comes, the elements stay in the order written.
    const std::string a = R"({"Score":1,"Name":"a","FullName":"Actor"})";
    const std::string b = R"({"Score":2,"Name":"b","FullName":"Actor"})";
    const std::string actors = "[" + a + ", " + b + R"(, "List<Actor>"])";
    const std::string dict = R"({"k":3,)" + M;
    const std::vector<std::vector<std::string>> lists = {
        {a, b, a},
        {a, b, "1", a, "\"x\"", b},
        {"1", a, b},
        {a, b, "true"},
        {a, actors, b, a},
        {actors, a, actors},
        {a, dict, b},
        {dict, dict, a},
        {"[" + a + ", " + actors + R"(, "Test.List<any>"])", a},
    };
    for (const std::vector<std::string>& elements : lists) {
        std::string text = "[";
        for (const std::string& element : elements)
            text += element + ", ";
        text += "\"Test.List<any>\"]";
        EXPECT_TRUE(ReadsAlike(text)) << text;
        EXPECT_TRUE(ReadsAlike(R"({"n":)" + text + "," + M)) << text;
    }
}

// A list, dictionary or data class named where another kind was written: the full reader
// makes each empty (a dictionary naming a list type, a list naming a dictionary or a class)
// or refuses it, and whatever comes after must read alike, an object of a class included.
TEST_F(CanonicalReaderTest, TypesNamedByTheOtherKindOfContainerReadAlike)
{
    const std::string actor = R"({"Score":1,"Name":"a","FullName":"Actor"})";
    const struct {
        std::string text;
        bool read;
    } mixes[] = {
        {R"({"FullName":"List<Actor>"})", true},
        {R"([{"FullName":"List<Actor>"},{},"x"])", false},
        {R"([{"FullName":"List<Actor>"}, {}, "Test.List<any>"])", false},
        {R"([{"FullName":"List<Actor>"}, )" + actor + R"(, "Test.List<any>"])", true},
        {R"([{"FullName":"List<Actor>"}, )" + actor + ", " + actor + R"(, "List<Actor>"])", false},
        {R"([{"FullName":"Test.List<any>"}, {"FullName":"Test.List<any>"}, "Test.List<any>"])",
         true},
        {R"({"a":{"FullName":"List<Actor>"},"b":)" + actor + "," + M, true},
        {R"({"Score":1,"FullName":"List<Actor>"})", true},
        {R"([1, "Dictionary<string,any>"])", true},
        {"[" + actor + R"(, "Actor"])", true},
        {"[" + actor + ", [" + actor + R"(, "Dictionary<string,any>"], "Test.List<any>"])", true},
        {"[" + actor + R"(, {"FullName":"Actor"}, "Test.List<any>"])", false},
        {R"([{"FullName":"Dictionary<string,any>"}, )" + actor + R"(, "List<Actor>"])", false},
        // What the type read last leaves unused is never converted: a value in it that does
        // not convert costs nothing.
        {R"({"a":[1, "List<Actor>"],"FullName":"List<Actor>"})", true},
        {R"({"a":{"Score":1,"FullName":"Actor"},"FullName":"List<Actor>"})", true},
        {R"([[1, 2], {"Score":1,"Score":2,"Name":"a","FullName":"Actor"}, "Actor"])", true},
        {R"({"Score":1,"Name":"a","Extra":[null, "List<Actor>"],"FullName":"Actor"})", true},
        {R"([[[1, "List<Actor>"], "Actor"], "List<Actor>"])", true},
        {R"([[1, "List<Actor>"], "Test.List<any>"])", false},
        {R"({"a":{"b":[1, "List<Actor>"],)" + M + "," + M, false},
    };
    for (const auto& mix : mixes)
        EXPECT_EQ(ReadsAlike(mix.text), mix.read) << mix.text;
}

TEST_F(CanonicalReaderTest, LeavesEverythingElseToTheFullReader)
{
    const std::vector<std::string> others = {
        "",
        "[]",
        "{}",
        "-",
        "1.5.2",
        "1x",
        "truex",
        "1 2",
        "[1 \"List<Actor>\"]",
        R"([1, 2])",
        R"({"a" 1,)" + M,
        R"({"FullName":"Dictionary<string,any>","a":1})",
        R"({"Score":1,"FullName":"Actor"})",
        R"({"Score":1,"Score":2,"Name":"x","FullName":"Actor"})",
        R"({"Score":1,"Name":"x","Extra":[],"FullName":"Actor"})",
        R"({"a":1,"a":2,)" + M,
        R"([1, "List<Nobody>"])",
        R"([null, "List<Actor>"])",
        std::string("\"a\0b\"", 5),
        "\"\xFF\"",
        std::string(513, '[') + "\"List<Actor>\"" + std::string(513, ']'),
    };
    for (const std::string& text : others)
        EXPECT_FALSE(ReadsAlike(text)) << text;
}

} // namespace
