/*
 * Checks the parser by the trees, messages and exceptions it gives for short texts. A text goes
 * through the lexer, its tokens through the parser, and the resulting tree is flattened to a
 * string that is compared with the expected one. Faults come out in two ways: misplaced tokens and
 * excess nesting are collected as messages beside a partial tree, while malformed numbers and
 * duplicate keys are thrown. The later tests drive lexer and parser directly, to reuse them, set a
 * message limit or leave out a key.
 */
#include "Son/Core/Parser.h"

#include "Son/Core/DuplicateKeyError.h"
#include "Son/Core/Grammar.h"
#include "Son/Core/Lexer.h"
#include "Son/Core/NumberFormatError.h"
#include "Son/Core/SonError.h"
#include "Son/Object/BoolObj.h"
#include "Son/Object/DictObj.h"
#include "Son/Object/ListObj.h"
#include "Son/Object/NullObj.h"
#include "Son/Object/NumberObj.h"
#include "Son/Object/StringObj.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Son;

// A compact picture of a tree: numbers in shortest form, strings quoted as they are.
std::string Describe(const ObjPtr& obj)
{
    switch (obj->Kind()) {
    case ObjKind::Null: return "null";
    case ObjKind::Bool: return As<BoolObj>(obj)->Value ? "true" : "false";
    case ObjKind::Number: {
        char buffer[64];
        // to_chars writes no terminator, so the string is cut at the end pointer it returns.
        return std::string(
            buffer, std::to_chars(buffer, buffer + 64, As<NumberObj>(obj)->Value.Single).ptr);
    }
    case ObjKind::String: return "'" + As<StringObj>(obj)->Value + "'";
    case ObjKind::List: {
        std::string text = "[";
        // A space follows every element, the last included, so expected trees read "[1 2 ]" and
        // not "[1 2]".
        for (const ObjPtr& element : As<ListObj>(obj)->Value)
            text += Describe(element) + " ";
        return text + "]";
    }
    case ObjKind::Dict: {
        std::string text = "{";
        for (const auto& [key, value] : As<DictObj>(obj)->Value) {
            text += Describe(key) + ":" + Describe(value) + " ";
        }
        return text + "}";
    }
    }
    return "?";
}

struct Parsed {
    ObjPtr obj;
    std::vector<std::string> errors;
};

// The result of Execute is dropped, so a text with faults still yields its partial tree and
// messages; exceptions pass through to the caller.
Parsed Parse(const std::string& text)
{
    Lexer lexer;
    lexer.Execute(text);
    Parser parser;
    parser.Execute(lexer.GetTokens());
    return {parser.GetObj(), parser.GetErrors()};
}

struct ParseCase {
    std::string text;
    std::string tree;
    std::vector<std::string> errors;
};

TEST(ParserTest, TextsGiveTheirTreesAndMessages)
{
    // Messages start with line and column, the column counted from 0. Separators may be missing,
    // but one too many costs a value: in "[1,,2]" the comma at column 2 separates, and the one at
    // column 3 is read as a value, giving a message and a null. Likewise "[1,]" takes its bracket
    // for a value and then runs into the end. Two keys of 1 stay separate entries, and 16777217
    // has no exact float, so it becomes 16777216.
    const std::vector<ParseCase> cases = {
        {"[]", "[]", {}},
        {"{}", "{}", {}},
        {"[1 2]", "[1 2 ]", {}},
        {"[,1,2]", "[1 2 ]", {}},
        {"[1,2]", "[1 2 ]", {}},
        {R"({"k" "v"})", "{'k':'v' }", {}},
        {R"({"k":"v",})",
         "{'k':'v' }",
         {"1:9 错误的Token Type:R_BRACE Literal:}", "1:10 错误的Token Type:EOF Literal:eof"}},
        {R"({1:"a",1:"b"})", "{1:'a' 1:'b' }", {}},
        {"16777217", "16777216", {}},
        {"1 2", "1", {}},
        {"[1,,2]", "[1 null 2 ]", {"1:3 错误的Token Type:COMMA Literal:,"}},
        {"", "null", {"1:0 错误的Token Type:EOF Literal:eof"}},
        {"]", "null", {"1:0 错误的Token Type:R_BRACKET Literal:]"}},
        {"[1,]",
         "[1 null ]",
         {"1:3 错误的Token Type:R_BRACKET Literal:]", "1:4 错误的Token Type:EOF Literal:eof"}},
        {"1. -.5 007", "1", {}},
        {"-.5", "-0.5", {}},
        {"007", "7", {}},
        {R"("a\"b\\c")", "'a\"b\\c'", {}},
        {R"(["x" : 1])", "['x' null 1 ]", {"1:5 错误的Token Type:COLON Literal::"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse(c.text);
        EXPECT_EQ(Describe(parsed.obj), c.tree);
        EXPECT_EQ(parsed.errors, c.errors);
    }
}

TEST(ParserTest, UnclosedContainersStopAtEofWithOneMessage)
{
    // A key whose value never comes is dropped, hence "{}" for the third text. In the last one
    // each brace opens a dictionary as the key of the one around it, so all but the outermost
    // dictionary vanish. The list is level 1, which puts level 513 at column 512, where the
    // nesting message points.
    const std::vector<ParseCase> cases = {
        {"[1", "[1 ]", {"1:2 错误的Token Type:EOF Literal:eof"}},
        {"[[1", "[[1 ] ]", {"1:3 错误的Token Type:EOF Literal:eof"}},
        {R"({"a")", "{}", {"1:4 错误的Token Type:EOF Literal:eof"}},
        {R"({"a":[1)", "{'a':[1 ] }", {"1:7 错误的Token Type:EOF Literal:eof"}},
        {"{,", "{}", {"1:2 错误的Token Type:EOF Literal:eof"}},
        {"[" + std::string(100000, '{'),
         "[{} ]",
         {"1:512 嵌套超过512层", "1:100001 错误的Token Type:EOF Literal:eof"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const Parsed parsed = Parse(c.text);
        EXPECT_EQ(Describe(parsed.obj), c.tree);
        EXPECT_EQ(parsed.errors, c.errors);
    }
}

TEST(ParserTest, NestingUpToTheLimitParsesAndDeeperIsSkippedAsOneError)
{
    const auto nested = [](int depth) {
        return std::string(depth, '[') + "7" + std::string(depth, ']') + " ";
    };
    EXPECT_TRUE(Parse(nested(Grammar::MaxDepth)).errors.empty());

    const Parsed deep = Parse("[" + nested(Grammar::MaxDepth) + ", 8]");
    EXPECT_EQ(deep.errors, std::vector<std::string>{"1:512 嵌套超过512层"});
    // The too-deep container becomes one null; its siblings outside parse as usual.
    ObjPtr level = deep.obj;
    // Level 1 is the outer list, so 511 steps down reach level 512, the deepest one still parsed.
    for (int i = 1; i < Grammar::MaxDepth; ++i)
        level = As<ListObj>(level)->Value.at(0);
    EXPECT_EQ(Describe(level), "[null ]");
    EXPECT_EQ(Describe(As<ListObj>(deep.obj)->Value.at(1)), "8");
}

TEST(ParserTest, KeywordsGiveTheSharedValues)
{
    EXPECT_EQ(Parse("true").obj, BoolObj::True);
    EXPECT_EQ(Parse("false").obj, BoolObj::False);
    EXPECT_EQ(Parse("null").obj, NullObj::Ins);
    EXPECT_EQ(As<ListObj>(Parse("[null]").obj)->Value.at(0), NullObj::Ins);
}

TEST(ParserTest, NumbersRoundToTheNearestFloat)
{
    // The 39-digit number is the largest finite float and must not overflow. The two long
    // fractions are 1e-61, far below the smallest float, and become zero with their sign kept.
    const struct {
        std::string text;
        float value;
    } cases[] = {
        {"0.1", 0.1f},
        {"-0.5", -0.5f},
        {"16777216", 16777216.0f},
        {"123456.789", 123456.789f},
        {"-0", -0.0f},
        {"340282346638528859811704183484516925440", 3.40282347e38f},
        {"0." + std::string(60, '0') + "1", 0.0f},
        {"-0." + std::string(60, '0') + "1", -0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = Parse(c.text);
        ASSERT_TRUE(parsed.errors.empty());
        const float value = As<NumberObj>(parsed.obj)->Value.Single;
        EXPECT_EQ(value, c.value);
        // Zero and minus zero compare equal, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

TEST(ParserTest, NumberFormatAndDuplicateKeyErrorsAreRaised)
{
    // A minus sign without digits is no number, and 1 followed by 400 zeros exceeds even a double.
    for (const std::string& text :
         std::vector<std::string>{"-", "[1 -]", "-.", "1" + std::string(400, '0')}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse(text), NumberFormatError);
    }
    // Colons are optional between key and value, and a misplaced one reads as null, so the last
    // text has the key null twice, as the second does.
    for (const std::string text : {"{true:1,true:2}", "{null 1 null 2}", "{: 1 : 2}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse(text), DuplicateKeyError);
    }
}

TEST(ParserTest, TreeOutlivesTheParserAndSecondRunReplacesTheFirst)
{
    Lexer lexer;
    lexer.Execute(R"({"a":[1]})");
    ObjPtr kept;
    {
        Parser parser;
        EXPECT_TRUE(parser.Execute(lexer.GetTokens()));
        // Taken before lexer and parser are used again, so the check after the block shows that
        // neither the second run nor the parser's end touches this tree.
        kept = parser.GetObj();
        lexer.Execute("]");
        EXPECT_FALSE(parser.Execute(lexer.GetTokens()));
        EXPECT_EQ(parser.GetErrors().size(), 1u);
        EXPECT_EQ(parser.GetObj(), NullObj::Ins);
    }
    EXPECT_EQ(Describe(kept), "{'a':[1 ] }");
}

// The outermost dictionary's entries under the key are stepped over, whatever they hold;
// a fault anywhere else, and a text ending inside them, is still one.
TEST(ParserTest, EntriesLeftOutAreSteppedOverWhateverTheyHold)
{
    // Only the outermost dictionary's own "k" is stepped over: the same key one level down, or in
    // a dictionary inside a list, still fails on "@". Within a skipped value, malformed numbers,
    // duplicate keys and 600 nested brackets cost nothing, and "k" may itself occur twice.
    const struct {
        std::string text;
        std::string tree; // "" when the parse fails
        bool leftOut;
    } cases[] = {
        {R"({"k":1,"a":2})", "{'a':2 }", true},
        {R"({"a":2,"k":{"x":1e30,"y":nan,"z":-,true:1,true:2},"b":3})", "{'a':2 'b':3 }", true},
        {R"({"k":[,,,)" + std::string(600, '[') + std::string(600, ']') + R"(],"a":2})", "{'a':2 }",
         true},
        {R"({"k":1 "k":@,"a":2})", "{'a':2 }", true},
        {R"({"a":{"k":@},"k":1})", "", true},
        {R"({"a":@,"k":1})", "", true},
        {R"({"a":-,"k":1})", "", true},
        {R"({"k":{"x":1)", "", true},
        {R"([{"k":@}])", "", false},
        {R"({"a":2})", "{'a':2 }", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        Lexer lexer(0, 100);
        lexer.Execute(c.text);
        ASSERT_TRUE(lexer.KeptEveryToken());
        // With a limit of 0 no messages are kept, so failure shows in the result of Execute or in
        // an exception, and both count as a failed parse here.
        Parser parser(0);
        parser.LeaveOut("k");
        bool parsed = false;
        try {
            parsed = parser.Execute(lexer.GetTokens());
        } catch (const SonError&) {
            parsed = false;
        }
        EXPECT_EQ(parsed ? Describe(parser.GetObj()) : "", c.tree);
        if (parsed) {
            EXPECT_EQ(parser.LeftOut(), c.leftOut);
        }
    }
}

// A parser with a limit keeps that many messages and counts them all.
TEST(ParserTest, ALimitKeepsTheFirstMessagesAndCountsTheRest)
{
    Lexer lexer;
    // Commas pair up: the first of each pair is skipped as a separator and the second is read as a
    // value and reported, so 1000 commas make 500 errors.
    lexer.Execute("[" + std::string(1000, ',') + "]");
    Parser parser(3);
    EXPECT_FALSE(parser.Execute(lexer.GetTokens()));
    EXPECT_EQ(parser.GetErrors().size(), 3u);
    EXPECT_EQ(parser.GetErrorCount(), 500u);
}

} // namespace
