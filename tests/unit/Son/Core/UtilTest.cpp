/*
 * Pins down how values become text and text becomes values, along with the token names, character
 * classes and unescaping underneath. Tests that need no closer hold on the steps read through
 * Convert, which runs a lexer, a parser and Util::ToObject in that order and lets conversion
 * errors escape to the caller. Writing is checked by calling Util::ToSon directly. Probe and
 * FloatList have to be registered under their tags before any test reads them, which a static
 * initialiser takes care of.
 */
#include "Son/Core/Util.h"

#include "Son/Core/ClassType.h"
#include "Son/Core/ConversionError.h"
#include "Son/Core/DuplicateKeyError.h"
#include "Son/Core/Lexer.h"
#include "Son/Core/ListType.h"
#include "Son/Core/Parser.h"
#include "Son/Core/WriteError.h"
#include "Son/Object/NumberObj.h"
#include "Son/SonScript/SonUtility.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Son::Util;

// A data class with the field types the fit rules widen into.
struct Probe {
    float Ratio = 0.0f;
    int64_t Big = 0;
    double Precise = 0.0;
    std::any Anything;
};
using FloatList = std::vector<float>;

// Runs during static initialisation, before gtest starts any test, so the tags are known whichever
// test is selected. The variable exists only to make the lambda run.
[[maybe_unused]] const bool probeRegistered = [] {
    Son::ClassType<Probe>("Test.Probe")
        .Field<&Probe::Ratio>("Ratio")
        .Field<&Probe::Big>("Big")
        .Field<&Probe::Precise>("Precise")
        .Field<&Probe::Anything>("Anything")
        .Register();
    Son::ListType<FloatList>::Register("Test.List<float>");
    return true;
}();

// Neither type is registered here; the refusal test below relies on that.
struct Unregistered {};
enum class Colour { Red };

std::shared_ptr<Actor> MakeActor(int32_t score, std::string name)
{
    auto actor = std::make_shared<Actor>();
    actor->Score = score;
    actor->Name = std::move(name);
    return actor;
}

// Text to typed value, raising what the conversion raises.
std::any Convert(const std::string& text)
{
    // EXPECT rather than ASSERT in this function, because gtest's ASSERT macros need a function
    // that returns void.
    Son::Lexer lexer;
    EXPECT_TRUE(lexer.Execute(text)) << text;
    Son::Parser parser;
    EXPECT_TRUE(parser.Execute(lexer.GetTokens())) << text;
    return Util::ToObject(parser.GetObj());
}

// The tail that closes a dictionary literal. Whatever comes before it must end in a comma, as in
// {"a":1, followed by M.
const std::string M = "\"FullName\":\"Dictionary<string,any>\"}";

TEST(UtilTest, TokenTablesAndCharacterClasses)
{
    EXPECT_EQ(Util::GetTokenToStr(Son::TokenType::EOF_), "eof");
    EXPECT_EQ(Util::GetTokenToStr(Son::TokenType::ILLEGAL), "illegal");
    EXPECT_EQ(Util::GetTokenToStr(Son::TokenType::L_BRACE), "{");
    // Numbers and strings have no single spelling, so looking one up throws instead of returning a
    // placeholder.
    EXPECT_THROW(Util::GetTokenToStr(Son::TokenType::NUMBER), std::out_of_range);
    EXPECT_THROW(Util::GetTokenToStr(Son::TokenType::STRING), std::out_of_range);
    EXPECT_EQ(Util::LookupIdent("null"), Son::TokenType::NULL_);
    EXPECT_EQ(Util::LookupIdent("false"), Son::TokenType::FALSE);
    // Keywords match only as whole words in their exact case.
    EXPECT_EQ(Util::LookupIdent("NULL"), Son::TokenType::ILLEGAL);
    EXPECT_EQ(Util::LookupIdent("truex"), Son::TokenType::ILLEGAL);
    for (char ch : std::string("azAZ_"))
        EXPECT_TRUE(Util::IsLetter(ch)) << ch;
    // The last character is a UTF-8 lead byte, negative where char is signed, and must still be
    // classed as no letter.
    for (char ch : std::string("09-.$\xC3"))
        EXPECT_FALSE(Util::IsLetter(ch)) << ch;
    EXPECT_TRUE(Util::IsDigit('0') && Util::IsDigit('9'));
    EXPECT_FALSE(Util::IsDigit('a') || Util::IsDigit('\xD9'));
}

TEST(UtilTest, UnescapeKeepsTheCharacterAfterEachBackslash)
{
    // Only \0 has a meaning of its own and gives a NUL; any other backslash is dropped and the
    // next character kept, so \n gives the letter n. A lone backslash at the end stays. Values
    // holding a NUL are built with an explicit length, since a plain C string would stop there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain", "plain"},
        {R"(a\"b)", "a\"b"},
        {R"(\\)", "\\"},
        {R"(\0)", std::string(1, '\0')},
        {R"(x\0y\0)", std::string("x\0y\0", 4)},
        {R"(\n\t)", "nt"},
        {R"(\\\")", "\\\""},
        {"\\中文", "中文"},
        {R"(ab\)", "ab\\"},
        {R"(\a\b\c)", "abc"},
    };
    for (const auto& [literal, value] : cases)
        EXPECT_EQ(Util::Unescape(literal), value) << literal;
}

TEST(UtilTest, ToSonWritesEachKindOnOneLine)
{
    // The tag comes last in both forms: as the final string of a list, and as the FullName key of
    // a class or dictionary. Floats get short digits without an exponent, so 0.1f is 0.1, while
    // 1e20f is spelled out as the integer the float really holds.
    auto list =
        std::make_shared<ActorList>(ActorList{MakeActor(1200, "Ann"), MakeActor(-5, "中文")});
    auto map = std::make_shared<SaveMap>();
    map->Set("none", std::any());
    map->Set("half", 1.5f);
    const struct {
        std::any value;
        std::string text;
    } cases[] = {
        {std::any(), "null"},
        {true, "true"},
        {int32_t{-35}, "-35"},
        {int64_t{-9000000000}, "-9000000000"},
        {2.0f, "2"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {0.1, "0.1"},
        {-0.000001f, "-0.000001"},
        {1e20f, "100000002004087734272"},
        {std::string("中文"), "\"中文\""},
        {std::string("a\"b\\c"), R"("a\"b\\c")"},
        {std::string("a\0b", 3), R"("a\0b")"},
        {std::shared_ptr<Actor>(), "null"},
        {MakeActor(1200, "Ann"), R"({"Score":1200,"Name":"Ann","FullName":"Actor"})"},
        {list,
         R"([{"Score":1200,"Name":"Ann","FullName":"Actor"}, {"Score":-5,"Name":"中文","FullName":"Actor"}, "List<Actor>"])"},
        {std::make_shared<ActorList>(), R"(["List<Actor>"])"},
        {map, R"({"none":null,"half":1.5,)" + M},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::ToSon(c.value), c.text);
    }
}

TEST(UtilTest, ToSonRefusesWhatCannotBeReadBack)
{
    // A map that contains itself would never finish writing, and a key named FullName would clash
    // with the tag. NaN and infinity have no literal in the format.
    auto selfHolding = std::make_shared<SaveMap>();
    selfHolding->Set("me", selfHolding);
    auto tagged = std::make_shared<SaveMap>();
    tagged->Set("FullName", std::string("x"));
    const std::any cases[] = {
        'c',
        uint32_t{1},
        int16_t{1},
        Colour::Red,
        std::make_shared<Unregistered>(),
        std::vector<int32_t>{1},
        std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        tagged,
        selfHolding,
    };
    for (const std::any& value : cases) {
        SCOPED_TRACE(value.type().name());
        EXPECT_THROW(Util::ToSon(value), Son::WriteError);
    }
    // The same refusal for a bare char, not one already held in a std::any.
    EXPECT_THROW(Util::ToSon('c'), Son::WriteError);
    // The map owns itself through its own entry; removing the entry breaks that cycle so the map
    // can be freed.
    selfHolding->Remove("me");
}

TEST(UtilTest, NonIntegralFloatsReadBackToTheSameFloat)
{
    // 1e-45f becomes the smallest subnormal float, and 8388607.5f, which is 2^23 - 0.5, is the
    // largest float with a fraction.
    for (const float value : {0.1f, 1.0f / 3.0f, -2.5e-8f, 123456.789f, 1e-45f, 8388607.5f}) {
        SCOPED_TRACE(value);
        const std::string text = Util::ToSon(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // The list tag makes the element a float, so the comparison below is float against float.
        const std::any read = Convert("[" + text + ", \"Test.List<float>\"]");
        const auto& list = std::any_cast<const std::shared_ptr<FloatList>&>(read);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->at(0), value);
    }
}

TEST(UtilTest, NumbersConvertToIntegersOnlyWhenIntegralAndInRangeAndStayExactBeyondIt)
{
    // Plain integers stay exact, and a fraction of zeros does not spoil that. Other fractions
    // round to float first: 2147483647.5 becomes 2^31, one past int32_t, and stays a float. 2^63
    // no longer fits int64_t and becomes a float too, and 10^50 is beyond float and becomes a
    // double.
    const struct {
        std::string text;
        std::any value;
    } cases[] = {
        {"3", int32_t{3}},
        {"-2147483648", int32_t{-2147483648}},
        {"2147483647", int32_t{2147483647}},
        {"2147483647.000", int32_t{2147483647}},
        {"1.000000000001", int32_t{1}},
        {"2147483648", int64_t{2147483648}},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", 9223372036854775808.0f},
        {"2147483647.5", 2147483648.0f},
        {"2.5", 2.5f},
        {"-0", int32_t{0}},
        {"1" + std::string(30, '0'), 1e30f},
        {"1" + std::string(50, '0'), 1e50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::any value = Convert(c.text);
        ASSERT_EQ(value.type(), c.value.type());
        // std::any has no equality operator; once the types are known to match, equal text stands
        // in for equal values.
        EXPECT_EQ(Util::ToSon(value), Util::ToSon(c.value));
    }
}

// An integer field takes what the conversion gives as an integer, a literal that rounds to
// an integral float within range included, by either reader; what it refuses is named.
TEST(UtilTest, IntegerFieldsTakeEveryLiteralThatConvertsToAnInteger)
{
    ExpectErrorLog("类型不符");
    // Near 2^24 floats are 2 apart, so 16777217.5 lies between 16777216 and 16777218 and rounds to
    // the nearer, 16777218. 2147483520 is the largest float below 2^31, so it still fits, while
    // 2147483647.5 rounds up to 2^31 and is refused.
    const struct {
        std::string literal;
        std::optional<int32_t> score;
        // The refusal's end, when refused.
        std::string found;
    } cases[] = {
        {"1.00000001", 1, ""},
        {"16777217.5", 16777218, ""},
        {"-16777217.5", -16777218, ""},
        {"2147483520.4", 2147483520, ""},
        {"0." + std::string(60, '0') + "1", 0, ""},
        {"12345678", 12345678, ""},
        {"1.5", std::nullopt, "需要 int, 得到 float 1.5"},
        {"2147483647.5", std::nullopt, "需要 int, 得到 float 2147483648"},
        {"3000000000", std::nullopt, "需要 int, 得到 long 3000000000"},
        {"1" + std::string(40, '0'), std::nullopt, "需要 int, 得到 double 1e+40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::string text = R"({"Score":)" + c.literal + R"(,"Name":"a","FullName":"Actor"})";
        const std::string list = "[" + text + R"(, "List<Actor>"])";
        if (c.score) {
            const std::any read = Convert(text);
            EXPECT_EQ(std::any_cast<const std::shared_ptr<Actor>&>(read)->Score, *c.score);
            const auto actors = SonUtility::FromSon<std::shared_ptr<ActorList>>(list);
            ASSERT_TRUE(actors && actors->size() == 1);
            EXPECT_EQ(actors->at(0)->Score, *c.score);
            continue;
        }
        try {
            Convert(text);
            ADD_FAILURE() << "not refused";
        } catch (const Son::ConversionError& e) {
            // The whole message is compared, so class, field, wanted type, found type and value
            // are all part of the contract.
            EXPECT_EQ(std::string(e.what()), "类型不符: Actor.Score " + c.found);
        }
        // FromSon reports the same refusal as a null result, where Convert lets the exception
        // through.
        EXPECT_FALSE(SonUtility::FromSon<std::shared_ptr<ActorList>>(list));
    }
    // A long field widens the same integers.
    const std::any probe =
        Convert(R"({"Ratio":1,"Big":16777217.5,"Precise":1,"Anything":1,"FullName":"Test.Probe"})");
    // An int64_t could hold 16777217, but the literal has already been rounded to float before the
    // field sees it.
    EXPECT_EQ(std::any_cast<const std::shared_ptr<Probe>&>(probe)->Big, 16777218);
}

TEST(UtilTest, FieldsWidenNumbersAndTakeAnyValue)
{
    // Extra matches no field and is ignored. Its value [] would raise if converted, as the failure
    // cases below show, so unknown fields are skipped unconverted.
    const std::any read = Convert(
        R"({"Ratio":3,"Big":-7,"Precise":0.5,"Anything":"x","Extra":[],"FullName":"Test.Probe"})");
    const auto& probe = std::any_cast<const std::shared_ptr<Probe>&>(read);
    EXPECT_EQ(probe->Ratio, 3.0f);
    EXPECT_EQ(probe->Big, -7);
    EXPECT_EQ(probe->Precise, 0.5);
    EXPECT_EQ(std::any_cast<std::string>(probe->Anything), "x");
}

TEST(UtilTest, UnregisteredTypeNamesReadAsNull)
{
    // An unknown tag gives an empty value, not an error, even when the contents could not be
    // converted.
    for (const std::string text : {R"([1, "List<Nobody>"])", R"({"a":1,"FullName":"Nobody"})",
                                   R"({"FullName":"Nobody", "Score":[]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Convert(text).has_value());
    }
}

TEST(UtilTest, ContainersAndClassesAreCreatedFromTheirTags)
{
    // The tag decides what is created, not the brackets: a class may come from a list form and a
    // list from an object form. With nothing but a tag, the fields keep their defaults.
    const std::any actor = Convert(R"(["Actor"])");
    EXPECT_EQ(std::any_cast<const std::shared_ptr<Actor>&>(actor)->Score, 0);
    const std::any list = Convert(R"({"FullName":"List<Actor>"})");
    EXPECT_TRUE(std::any_cast<const std::shared_ptr<ActorList>&>(list)->empty());
    const std::any named = Convert(R"({"Score":1,"Name":null,"FullName":"Actor"})");
    EXPECT_EQ(std::any_cast<const std::shared_ptr<Actor>&>(named)->Name, "");
}

TEST(UtilTest, ConversionFailuresAreRaised)
{
    // The groups are: missing, repeated or non-string tags; keys that are not strings; missing or
    // repeated fields; and values that do not fit. Null is accepted for a string field but not as
    // an element of an Actor list.
    const std::string cases[] = {
        "[]",
        "{}",
        R"({"a":1})",
        R"({"FullName":"Actor","FullName":"Actor"})",
        R"({1:2,)" + M,
        R"({true:2,)" + M,
        R"({"FullName":1})",
        R"({"FullName":null})",
        R"([1, 2])",
        R"([[], "List<Actor>"])",
        R"({"Name":"x","FullName":"Actor"})",
        R"({"Score":1,"Score":2,"Name":"x","FullName":"Actor"})",
        R"({"Score":"1","Name":"x","FullName":"Actor"})",
        R"({"Score":1.5,"Name":"x","FullName":"Actor"})",
        R"({"Score":1,"Name":2,"FullName":"Actor"})",
        R"([1, "List<Actor>"])",
        R"([null, "List<Actor>"])",
        R"(["1", "Test.List<float>"])",
        R"({"Ratio":true,"Big":1,"Precise":1,"Anything":1,"FullName":"Test.Probe"})",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Convert(text), Son::ConversionError);
    }
    // A repeated dictionary key has its own error type, unlike the repeated class field above.
    EXPECT_THROW(Convert(R"({"a":1,"a":2,)" + M), Son::DuplicateKeyError);
}

TEST(UtilTest, ConversionConsumesTheTree)
{
    Son::Lexer lexer;
    lexer.Execute(R"({"a":1,)" + M);
    Son::Parser parser;
    parser.Execute(lexer.GetTokens());
    EXPECT_TRUE(Util::ToObject(parser.GetObj()).has_value());
    // The first conversion used the tree up, so a second one must raise rather than return a
    // partial value.
    EXPECT_THROW(Util::ToObject(parser.GetObj()), Son::ConversionError);
}

} // namespace
