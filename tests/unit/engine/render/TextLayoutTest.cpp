/*
 * Checks the three steps from a marked-up string to drawing commands: ParseColorTags cuts text
 * into coloured spans, WrapText breaks the spans into lines that fit a width, and DrawTextLines
 * places those lines in a box. Tags and wrapping are tested from tables of cases, the rest singly.
 * Wrapping and placing take their sizes from ApproximateTextMetrics, so the expected breaks can be
 * worked out by hand and need no font.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <ostream>

namespace {

using engine::Color;
using engine::TextSpan;

// The colour handed to the parser for text outside any tag; spans that carry it were not coloured
// by a tag.
constexpr Color base{10, 20, 30, 255};
// What the tag name "red" has to give, which is not pure 255,0,0.
constexpr Color red{198, 40, 40, 255};

struct TagCase {
    const char* text;
    // The expected pieces in reading order; the tags that took effect appear in none of them.
    std::vector<TextSpan> spans;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const TagCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ColorTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(ColorTags, SplitIntoColouredSpans)
{
    const auto spans = engine::ParseColorTags(GetParam().text, base, true);
    // Stops the test on a different count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(spans.size(), GetParam().spans.size()) << GetParam().text;
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].text, GetParam().spans[i].text);
        EXPECT_EQ(spans[i].color, GetParam().spans[i].color);
    }
}

// Six hex digits give an opaque colour, so #2060C0 is 32, 96, 192 with alpha 255; eight digits
// carry the alpha last, so 80 gives 128. In the nested case "c" returns to the outer colour and
// not to the base, so a closing tag ends only the innermost colour.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, ColorTags,
    ::testing::Values(TagCase{"健康<color=red>-10</color>点",
                              {{"健康", base}, {"-10", red}, {"点", base}}},
                      TagCase{"<color=#00FF0080>绿</color>", {{"绿", {0, 255, 0, 128}}}},
                      TagCase{"<color=#2060C0>a<color=red>b</color>c</color>",
                              {{"a", {32, 96, 192, 255}}, {"b", red}, {"c", {32, 96, 192, 255}}}},
                      // Tags that are not ours stay visible, as does a stray closing tag.
                      TagCase{"<b>粗</b></color>", {{"<b>粗</b></color>", base}}},
                      TagCase{"<color=nope>x", {{"<color=nope>x", base}}},
                      // An unclosed colour runs to the end.
                      TagCase{"a<color=red>b", {{"a", base}, {"b", red}}}));

TEST(TextLayoutTest, PlainTextKeepsTagsVisible)
{
    // With the last argument false the tags are ordinary text, so the whole string comes back as
    // one span in the base colour.
    const auto spans = engine::ParseColorTags("<color=red>x</color>", base, false);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<color=red>x</color>");
    EXPECT_EQ(engine::StripColorTags("现金<color=red>100</color>元"), "现金100元");
}

// Approximate metrics: a wide character is one em (20 at size 20), others half an em.
std::vector<std::string> Wrap(const std::string& text, float width)
{
    engine::ApproximateTextMetrics metrics;
    std::vector<std::string> lines;
    // The text goes in as a single span at size 20, so a width of 80 holds four wide characters or
    // eight narrow ones.
    for (const auto& line : engine::WrapText({{text, base}}, 20, width, metrics)) {
        // A line may consist of several spans; joining them leaves only the position of the breaks
        // to compare.
        std::string joined;
        for (const auto& span : line.spans)
            joined += span.text;
        lines.push_back(joined);
    }
    return lines;
}

struct WrapCase {
    // Also becomes part of the test's name, so it must be unique within the table.
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheRulesAllow)
{
    EXPECT_EQ(Wrap(GetParam().text, GetParam().width), GetParam().lines) << GetParam().name;
}

// Worked at size 20: "buy low" is 70 wide and fits in 100, while "buy low sell" is 120 and does
// not. Seven Chinese characters at width 120 would split six and one, so the break moves back to
// give five and two. Three at width 40 stay two and one, because moving the break would only leave
// the first one alone. Closing marks may run past the width, as "好。" does at 20, when there is no
// earlier place to break.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, Wrapping,
    ::testing::Values(
        WrapCase{"chinese breaks between characters", "今天天气很好", 80, {"今天天气", "很好"}},
        WrapCase{"latin breaks at spaces", "buy low sell high", 100, {"buy low", "sell high"}},
        WrapCase{"closing punctuation never starts a line",
                 "你好世界。再见",
                 80,
                 {"你好世", "界。再见"}},
        WrapCase{"several closing marks stay together", "好的！）嗯", 40, {"好", "的！）", "嗯"}},
        WrapCase{
            "opening punctuation stays with what follows", "他说「走」", 60, {"他说", "「走」"}},
        WrapCase{"a word wider than the box is cut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        WrapCase{"mixed text breaks before a wide character", "ok好", 30, {"ok", "好"}},
        WrapCase{"newline always breaks", "上\n下", 1000, {"上", "下"}},
        WrapCase{"a lone last character takes one more from the line before",
                 "今天天气很好吗",
                 120,
                 {"今天天气很", "好吗"}},
        WrapCase{"a lone last character with its punctuation is still lone",
                 "今天天气很好吗？",
                 120,
                 {"今天天气很", "好吗？"}},
        WrapCase{"each paragraph is kept from ending alone",
                 "今天天气很好吗\n今天天气很好吗",
                 120,
                 {"今天天气很", "好吗", "今天天气很", "好吗"}},
        WrapCase{"a lone character stays when the line above would be left alone",
                 "你好吗",
                 40,
                 {"你好", "吗"}},
        WrapCase{"hanging punctuation at the end leaves no empty line", "好。", 20, {"好。"}},
        // The rules for Chinese characters leave English words whole.
        WrapCase{
            "words stay whole when the last line is short", "aa bb cc d", 90, {"aa bb cc", "d"}},
        WrapCase{"english punctuation stays with its word",
                 "buy low, sell high",
                 100,
                 {"buy low,", "sell high"}},
        WrapCase{"a word after chinese text moves whole", "今天buy", 60, {"今天", "buy"}},
        WrapCase{"no limit keeps one line",
                 "今天天气很好",
                 std::numeric_limits<float>::infinity(),
                 {"今天天气很好"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name. Only
        // spaces are replaced here, so a case name must hold no other punctuation.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(TextLayoutTest, ColoursSurviveWrapping)
{
    engine::ApproximateTextMetrics metrics;
    const auto spans = engine::ParseColorTags("现金<color=red>增加</color>了", base, true);
    // Five wide characters at 20 each against a width of 60 put three on the first line. The break
    // falls inside the red span, so both halves have to carry its colour.
    const auto lines = engine::WrapText(spans, 20, 60, metrics);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].spans.size(), 2u);
    EXPECT_EQ(lines[0].spans[1].text, "增");
    EXPECT_EQ(lines[0].spans[1].color, red);
    EXPECT_EQ(lines[1].spans[0].text, "加");
    EXPECT_EQ(lines[1].spans[0].color, red);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox)
{
    engine::ApproximateTextMetrics metrics;
    engine::DrawList list;
    const auto lines = engine::WrapText({{"好", base}}, 20, 100, metrics);
    engine::DrawTextLines(lines, {0, 0, 100, 100}, engine::TextAlign::MiddleCenter, 20, metrics,
                          list);
    ASSERT_EQ(list.commands.size(), 1u);
    // std::get throws if the command is of another kind, which fails the test.
    const auto& text = std::get<engine::TextCommand>(list.commands[0]);
    // The one character is 20 wide, so centring leaves (100 - 20) / 2 = 40 on its left. The line
    // takes 26 of the height, which gives 37 above it.
    EXPECT_FLOAT_EQ(text.origin.x, 40);
    EXPECT_FLOAT_EQ(text.origin.y, (100 - 26) / 2.0f);
}

} // namespace
