/*
 * Checks the lexer by comparing its tokens, rendered as text, and its error messages with exact
 * expected values. Most tests hand a table of inputs to one helper, which runs a new lexer on
 * each. Illegal input does not stop the lexer: it yields an ILLEGAL token and a message, and
 * reading goes on. The last two tests use a lexer more than once, to show that a run starts afresh
 * and what a limit on messages changes.
 */
#include "Son/Core/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Son::Lexer;

// Tokens as the lex tool prints them, one "LINE:COLUMN TYPE LITERAL" per line.
std::string Render(const std::vector<Son::Token>& tokens)
{
    std::string text;
    for (const Son::Token& token : tokens) {
        text += std::to_string(token.Line) + ":" + std::to_string(token.Column) + " " +
                std::string(Son::TokenTypeName(token.Type)) + " " + std::string(token.Literal) +
                "\n";
    }
    return text;
}

// One input with its rendered tokens and its messages; an empty error list also means that Execute
// must return true.
struct LexCase {
    std::string input;
    std::string tokens;
    std::vector<std::string> errors;
};

void ExpectLexes(const std::vector<LexCase>& cases)
{
    for (const LexCase& c : cases) {
        // Names the input in any failure below, since all cases fail on the same lines.
        SCOPED_TRACE(c.input);
        Lexer lexer;
        EXPECT_EQ(lexer.Execute(c.input), c.errors.empty());
        EXPECT_EQ(Render(lexer.GetTokens()), c.tokens);
        EXPECT_EQ(lexer.GetErrors(), c.errors);
    }
}

TEST(LexerTest, IllegalIdentifierInsideBracesIsReportedWithItsPosition)
{
    ExpectLexes({{"{a:1}",
                  "1:0 L_BRACE {\n1:1 ILLEGAL a\n1:2 COLON :\n1:3 NUMBER 1\n1:4 R_BRACE }\n"
                  "1:5 EOF eof\n",
                  {"In [1:1], Illegal token [a]"}}});
}

TEST(LexerTest, PositionsFollowTheColumnRule)
{
    // The first line counts columns from 0, but after a line feed the next character is in column
    // 1. A tab and a carriage return take one column like other characters. A string stands at its
    // opening quote: in the case with a line feed inside, the string fills columns 0 to 4, the
    // space is 5 and the number 6.
    ExpectLexes({
        {"", "1:0 EOF eof\n", {}},
        {"  true", "1:2 TRUE true\n1:6 EOF eof\n", {}},
        {"\ntrue", "2:1 TRUE true\n2:5 EOF eof\n", {}},
        {"\r\ntrue", "2:1 TRUE true\n2:5 EOF eof\n", {}},
        {"\tnull\n\n false", "1:1 NULL null\n3:2 FALSE false\n3:7 EOF eof\n", {}},
        // Line feeds inside a string only advance the column.
        {"\"a\nb\" 1", "1:0 STRING a\nb\n1:6 NUMBER 1\n1:7 EOF eof\n", {}},
        // Columns count UTF-16 code units: one for a Chinese character, two for an emoji.
        {"\"中文\" 1", "1:0 STRING 中文\n1:5 NUMBER 1\n1:6 EOF eof\n", {}},
        {"\"😀\" 1", "1:0 STRING 😀\n1:5 NUMBER 1\n1:6 EOF eof\n", {}},
    });
}

TEST(LexerTest, IdentifiersAndNumbersSplitAsTheGrammarSays)
{
    // A letter starts a run that takes in digits and underscores, and the whole run is one illegal
    // token. A number takes at most one point and may start with a minus but not with a point, so
    // 1.5.2 breaks at its second point. A minus alone is still a NUMBER, which is why --5 gives
    // two tokens and no error.
    ExpectLexes({
        {"True", "1:0 ILLEGAL True\n1:4 EOF eof\n", {"In [1:0], Illegal token [True]"}},
        {"nul", "1:0 ILLEGAL nul\n1:3 EOF eof\n", {"In [1:0], Illegal token [nul]"}},
        {"x1_y", "1:0 ILLEGAL x1_y\n1:4 EOF eof\n", {"In [1:0], Illegal token [x1_y]"}},
        {"1x", "1:0 NUMBER 1\n1:1 ILLEGAL x\n1:2 EOF eof\n", {"In [1:1], Illegal token [x]"}},
        {"1.5.2",
         "1:0 NUMBER 1.5\n1:3 ILLEGAL .\n1:4 NUMBER 2\n1:5 EOF eof\n",
         {"In [1:3], Illegal token [.]"}},
        {"--5 1-2", "1:0 NUMBER -\n1:1 NUMBER -5\n1:4 NUMBER 1\n1:5 NUMBER -2\n1:7 EOF eof\n", {}},
        {"-.5 1. 007", "1:0 NUMBER -.5\n1:4 NUMBER 1.\n1:7 NUMBER 007\n1:10 EOF eof\n", {}},
        {"+1", "1:0 ILLEGAL +\n1:1 NUMBER 1\n1:2 EOF eof\n", {"In [1:0], Illegal token [+]"}},
    });
}

TEST(LexerTest, CharactersOutsideAsciiAreIllegalOnlyOutsideStrings)
{
    // U+FFFD in UTF-8. Half of a surrogate pair has no UTF-8 form of its own, so each half of the
    // emoji is shown as this too.
    const std::string half = "\xEF\xBF\xBD";
    ExpectLexes({
        {"中", "1:0 ILLEGAL 中\n1:1 EOF eof\n", {"In [1:0], Illegal token [中]"}},
        // Outside the Basic Multilingual Plane: two code units, two tokens.
        {"😀1",
         "1:0 ILLEGAL " + half + "\n1:1 ILLEGAL " + half + "\n1:2 NUMBER 1\n1:3 EOF eof\n",
         {"In [1:0], Illegal token [" + half + "]", "In [1:1], Illegal token [" + half + "]"}},
        {"\"中😀\"", "1:0 STRING 中😀\n1:5 EOF eof\n", {}},
        // Bytes that are no UTF-8 are read as U+FFFD, the same inside and outside strings.
        {"\xFF",
         "1:0 ILLEGAL " + half + "\n1:1 EOF eof\n",
         {"In [1:0], Illegal token [" + half + "]"}},
        {"\"a\xC3(\"", "1:0 STRING a" + half + "(\n1:5 EOF eof\n", {}},
    });
}

TEST(LexerTest, StringLiteralsStayRaw)
{
    // The backslash keeps an escaped quote from ending the string but stays in the literal. In the
    // second case the first backslash escapes the second, so the quote after them does end it.
    ExpectLexes({
        {R"("a\"b")", "1:0 STRING a\\\"b\n1:6 EOF eof\n", {}},
        {R"("\\" 1)", "1:0 STRING \\\\\n1:5 NUMBER 1\n1:6 EOF eof\n", {}},
    });
}

TEST(LexerTest, TextEndsAtTheEndOrAtTheFirstNulCharacter)
{
    // An unterminated string keeps its opening quote in the literal. The lengths given to
    // std::string carry the NUL into the input, where it ends the text: the x after it gives no
    // token, and EOF takes the NUL's column.
    ExpectLexes({
        {"\"abc", "1:0 ILLEGAL \"abc\n1:4 EOF eof\n", {"In [1:0], Unterminated string"}},
        {"[\"a\\",
         "1:0 L_BRACKET [\n1:1 ILLEGAL \"a\\\n1:4 EOF eof\n",
         {"In [1:1], Unterminated string"}},
        {std::string("1\0 x", 4), "1:0 NUMBER 1\n1:1 EOF eof\n", {}},
        {std::string("\"a\0\"", 4),
         "1:0 ILLEGAL \"a\n1:2 EOF eof\n",
         {"In [1:0], Unterminated string"}},
    });
}

TEST(LexerTest, EveryIllegalTokenLeavesOneMessageInTextOrder)
{
    ExpectLexes({{"a [ b\n'",
                  "1:0 ILLEGAL a\n1:2 L_BRACKET [\n1:4 ILLEGAL b\n2:1 ILLEGAL '\n2:2 EOF eof\n",
                  {"In [1:0], Illegal token [a]", "In [1:4], Illegal token [b]",
                   "In [2:1], Illegal token [']"}}});
}

TEST(LexerTest, SecondRunReplacesTheFirst)
{
    Lexer lexer;
    EXPECT_FALSE(lexer.Execute("a b"));
    EXPECT_TRUE(lexer.Execute("[1]"));
    EXPECT_EQ(Render(lexer.GetTokens()),
              "1:0 L_BRACKET [\n1:1 NUMBER 1\n1:2 R_BRACKET ]\n1:3 EOF eof\n");
    EXPECT_TRUE(lexer.GetErrors().empty());
}

TEST(LexerTest, ALimitedLexerKeepsTheFirstMessagesCountsTheRestAndDropsTheTokens)
{
    // The limit is 2 and the text has three errors: a, b and the open string. The third is counted
    // but its message is not kept. Tokens end before the first error, without even an EOF.
    Lexer limited(2);
    EXPECT_FALSE(limited.Execute("[1, a b \"c"));
    EXPECT_EQ(limited.GetErrors(), (std::vector<std::string>{"In [1:4], Illegal token [a]",
                                                             "In [1:6], Illegal token [b]"}));
    EXPECT_EQ(limited.GetErrorCount(), 3u);
    EXPECT_EQ(Render(limited.GetTokens()), "1:0 L_BRACKET [\n1:1 NUMBER 1\n1:2 COMMA ,\n");
    // A clean run is whole, and the count starts again.
    EXPECT_TRUE(limited.Execute("[1]"));
    EXPECT_EQ(limited.GetErrorCount(), 0u);
    EXPECT_EQ(Render(limited.GetTokens()),
              "1:0 L_BRACKET [\n1:1 NUMBER 1\n1:2 R_BRACKET ]\n1:3 EOF eof\n");
    // By default all messages are kept, so the count and the list agree.
    Lexer unlimited;
    EXPECT_FALSE(unlimited.Execute("[1, a b \"c"));
    EXPECT_EQ(unlimited.GetErrorCount(), unlimited.GetErrors().size());
    EXPECT_EQ(unlimited.GetErrors().size(), 3u);
}

} // namespace
