/*
 * Checks that SonUtility turns stores and lists into text and back, and what it logs when the text
 * is broken. The fixture routes the engine's log into a vector while a test runs, so a case can
 * compare both the returned value and the exact messages. One sample text serves both directions:
 * it is read into a store, and an equal store must be written as the same bytes. Failing input
 * gives the default of the requested type, which is a null pointer for stores and lists, and the
 * last tests feed very long broken texts to hold the log to its limit.
 */
#include "Son/SonScript/SonUtility.h"

#include "engine/core/Log.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Captures what FromSon logs.
class SonUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parser is fed broken text on purpose; each test checks the lines it captured.
        AllowErrorLog("");
        // The sink holds this fixture's address, so it must not outlive the test: the sink it
        // displaces is kept and put back in TearDown. A line of any other severity marks the test
        // as failed.
        previous = engine::SetLogSink([this](engine::LogSeverity severity, std::string_view line) {
            EXPECT_EQ(severity, engine::LogSeverity::Error);
            lines.emplace_back(line);
        });
    }
    void TearDown() override { engine::SetLogSink(previous); }

    std::vector<std::string> lines;
    engine::LogSink previous;
};

// Type names come last, as the final element of a list and as FullName in a dictionary or object.
// Spacing counts, because the writing test compares byte by byte: list elements are parted by a
// comma and a space, dictionary fields by a comma alone.
const std::string WorkedExample =
    R"({"SaveActor":[{"Score":1200,"Name":"abc","FullName":"Actor"}, {"Score":800,"Name":"xyz","FullName":"Actor"}, "List<Actor>"],"CloseMusic":true,"FullName":"Dictionary<string,any>"})";

// Sets only Score and Name; the FullName expected in the written text is not assigned here.
std::shared_ptr<Actor> MakeActor(int32_t score, std::string name)
{
    auto actor = std::make_shared<Actor>();
    actor->Score = score;
    actor->Name = std::move(name);
    return actor;
}

TEST_F(SonUtilityTest, WorkedExampleReadsBackIntoTheStore)
{
    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(WorkedExample);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(store->Size(), 2u);
    // any_cast needs the exact stored type and throws on a mismatch, so this also checks that the
    // list is held as a shared pointer to ActorList.
    const auto& list = std::any_cast<const std::shared_ptr<ActorList>&>(*store->Find("SaveActor"));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0)->Score, 1200);
    EXPECT_EQ(list->at(0)->Name, "abc");
    EXPECT_EQ(list->at(1)->Score, 800);
    EXPECT_EQ(list->at(1)->Name, "xyz");
    EXPECT_TRUE(std::any_cast<bool>(*store->Find("CloseMusic")));
}

TEST_F(SonUtilityTest, StoreIsWrittenAsTheWorkedExample)
{
    SaveMap store;
    // The expected text has SaveActor ahead of CloseMusic, so keys must come out in the order they
    // were set, not alphabetically.
    store.Set("SaveActor", std::make_shared<ActorList>(
                               ActorList{MakeActor(1200, "abc"), MakeActor(800, "xyz")}));
    store.Set("CloseMusic", true);
    EXPECT_EQ(SonUtility::ToSon(std::make_shared<SaveMap>(store)), WorkedExample);
}

// A text handed on in pieces is the whole text, whatever a piece's end cuts through: an
// entry, a name, a character outside ASCII.
TEST_F(SonUtilityTest, ATextWrittenInPiecesIsTheWholeText)
{
    for (const size_t entries : {0, 1, 3000, 20000}) {
        auto list = std::make_shared<ActorList>();
        // Scores and name lengths vary so that piece ends fall in different places: entry 0 has
        // score -500 and no x, entry 1 has 7419 and one x, and entry 40 is back to no x. The quote
        // in each name also has to be escaped.
        for (size_t i = 0; i < entries; ++i)
            list->push_back(MakeActor(static_cast<int32_t>(i * 7919 % 100000) - 500,
                                      "玩家\"" + std::to_string(i) + std::string(i % 40, 'x')));
        auto store = std::make_shared<SaveMap>();
        store->Set("SaveActor", list);
        store->Set("CloseMusic", true);
        std::vector<std::string> pieces;
        // A view does not own its characters, so each piece is copied before the callback returns.
        SonUtility::WriteSon(store,
                             [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        std::string whole;
        for (const std::string& piece : pieces)
            whole += piece;
        EXPECT_EQ(whole, SonUtility::ToSon(store)) << entries;
        // The longest store goes in several pieces: it is never held whole.
        if (entries == 20000) {
            EXPECT_GT(pieces.size(), 2u);
        }
    }
}

TEST_F(SonUtilityTest, NamesSurviveAWriteAndARead)
{
    // Covers quotes, backslashes, line breaks, characters of three and four UTF-8 bytes, a
    // backslash directly before a quote, and the empty name. The last name needs its length of 8
    // spelled out, or the string would end at the embedded NUL after three characters.
    for (const std::string& name :
         std::vector<std::string>{"a\"b", "back\\slash\\", "line\nbreak\r\n", "张三😀", "\\\"", "",
                                  std::string("nul\0char", 8)}) {
        SCOPED_TRACE(name);
        auto store = std::make_shared<SaveMap>();
        store->Set("SaveActor", std::make_shared<ActorList>(ActorList{MakeActor(7, name)}));
        const auto read = SonUtility::FromSon<std::shared_ptr<SaveMap>>(SonUtility::ToSon(store));
        ASSERT_NE(read, nullptr);
        const auto& list =
            std::any_cast<const std::shared_ptr<ActorList>&>(*read->Find("SaveActor"));
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->at(0)->Name, name);
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(SonUtilityTest, EmptyLeaderboardReadsBackEmpty)
{
    // An empty list still writes its type name as the only element, which is how the reader knows
    // what to build.
    const std::string text = SonUtility::ToSon(std::make_shared<ActorList>());
    EXPECT_EQ(text, R"(["List<Actor>"])");
    const auto list = SonUtility::FromSon<std::shared_ptr<ActorList>>(text);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
}

TEST_F(SonUtilityTest, ValuesOfAnotherTypeGiveTheDefaultSilently)
{
    EXPECT_TRUE(SonUtility::FromSon<bool>("true"));
    // The first three texts hold a number, a null and a string, none of which is converted to
    // bool; the last is a real false and gives the same result.
    for (const std::string text : {"1", "null", "\"true\"", "false"}) {
        EXPECT_FALSE(SonUtility::FromSon<bool>(text)) << text;
    }
    // An integer literal is not widened to float, so the default 0 comes back instead of 3.
    EXPECT_EQ(SonUtility::FromSon<float>("3"), 0.0f);
    EXPECT_EQ(SonUtility::FromSon<int32_t>("3"), 3);
    EXPECT_EQ(SonUtility::FromSon<std::shared_ptr<SaveMap>>(R"(["List<Actor>"])"), nullptr);
    EXPECT_EQ(SonUtility::FromSon<std::shared_ptr<SaveMap>>(R"([1, "List<Nobody>"])"), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SonUtilityTest, EveryFailureIsLoggedAndGivesTheDefault)
{
    // Positions are line:column, with lines counted from 1 and columns from 0: in {true:1 true:2}
    // the second key starts at 1:8. The nesting case opens 601 brackets, and the 513th, at column
    // 512, is the one reported. A list with a wrong element logs its own fault although a SaveMap
    // was asked for, so the text is built by the type it names before the result is compared with
    // the requested type.
    const struct {
        std::string text;
        std::vector<std::string> logged;
    } cases[] = {
        {"", {"1:0 错误的Token Type:EOF Literal:eof"}},
        // Only the lexer's messages: the parser does not run.
        {"[a, ]", {"In [1:1], Illegal token [a]"}},
        {"{\"a\":1,\"b\"", {"1:10 错误的Token Type:EOF Literal:eof"}},
        {"-", {"1:0 数字格式错误 Literal:-"}},
        {"{true:1 true:2}", {"1:8 重复的键 Literal:true"}},
        {"[]", {"列表没有类型名"}},
        {"{\"a\":1}", {"字典 缺少 FullName"}},
        {R"([{"Name":"x","FullName":"Actor"}, "List<Actor>"])", {"Actor.Score 缺少 Score"}},
        {R"([1, "List<Actor>"])", {"类型不符: List<Actor> 需要 Actor, 得到 int 1"}},
        {"[" + std::string(600, '[') + std::string(600, ']') + "]", {"1:512 嵌套超过512层"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        lines.clear();
        EXPECT_EQ(SonUtility::FromSon<std::shared_ptr<SaveMap>>(c.text), nullptr);
        // The whole vector is compared, so an additional or reordered message fails the case too.
        EXPECT_EQ(lines, c.logged);
    }
}

TEST_F(SonUtilityTest, ADamagedTextLogsItsFirstMessagesAndTheCountOfTheRest)
{
    struct Case {
        size_t words;
        size_t lines;
    };
    // Tried on both sides of the limit: exactly MessageLimit faults give that many lines and no
    // summary, while one more adds a summary counting 1. A hundred thousand faults give no more
    // lines than that.
    for (const Case c : {Case{1, 1}, Case{SonUtility::MessageLimit, SonUtility::MessageLimit},
                         Case{SonUtility::MessageLimit + 1, SonUtility::MessageLimit + 1},
                         Case{100000, SonUtility::MessageLimit + 1}}) {
        lines.clear();
        std::string text;
        for (size_t i = 0; i < c.words; ++i)
            text += "x ";
        EXPECT_FALSE(SonUtility::FromSon<std::shared_ptr<SaveMap>>(text));
        ASSERT_EQ(lines.size(), c.lines) << c.words << " words";
        EXPECT_EQ(lines.front(), "In [1:0], Illegal token [x]");
        if (c.words > SonUtility::MessageLimit) {
            EXPECT_EQ(lines.back(), "另有 " + std::to_string(c.words - SonUtility::MessageLimit) +
                                        " 条错误没有列出");
        }
    }
}

// The parser keeps to the same limit: a list of stray commas has one fault per pair.
TEST_F(SonUtilityTest, StrayCommasLogTheFirstMessagesAndTheCountOfTheRest)
{
    for (const size_t pairs : {size_t{1}, SonUtility::MessageLimit, size_t{500000}}) {
        lines.clear();
        std::string text = "[";
        for (size_t i = 0; i < pairs; ++i)
            text += ",,";
        text += "\"List<Actor>\"]";
        EXPECT_FALSE(SonUtility::FromSon<std::shared_ptr<ActorList>>(text));
        // Up to the limit each pair has its own line; beyond it one summary line is added. The
        // first message points at 1:2, the second comma, since the bracket is at column 0 and the
        // first comma at column 1.
        const size_t listed = std::min(pairs, SonUtility::MessageLimit);
        ASSERT_EQ(lines.size(), listed + (pairs > listed ? 1 : 0)) << pairs << " pairs";
        EXPECT_EQ(lines.front(), "1:2 错误的Token Type:COMMA Literal:,");
        if (pairs > listed) {
            EXPECT_EQ(lines.back(), "另有 " + std::to_string(pairs - listed) + " 条错误没有列出");
        }
    }
}

} // namespace
