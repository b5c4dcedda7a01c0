// A game quit and continued in a new run of the game plays on exactly as the same game
// never quit: the same screens, then the same next days, though the second run is started
// with another seed (the generators' states come from the save).

#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string NewGame =
    "frames 2\nclick PanelTitle/NewGameButton\nclick PanelStory/NewButton\nframes 1\n";
// A day brings three reports at most.
const std::string ReadReports = "click-if-open PanelConfirm/OKButton\n"
                                "click-if-open PanelConfirm/OKButton\n"
                                "click-if-open PanelConfirm/OKButton\n";
const std::string Continue =
    "frames 2\nexpect-active PanelTitle/ContinueButton\nclick PanelTitle/ContinueButton\n";
// Five bought, two of them sold again: the market's first good, whatever it costs.
const std::string Trade = "click PanelMain/MarketContent/#0\ntype PanelTrade/Num_Input 5\n"
                          "click PanelTrade/OKButton\nclick PanelMain/CargoContent/#0\n"
                          "type PanelTrade/Num_Input 2\nclick PanelTrade/OKButton\n"
                          "expect-text PanelMain/CargoContent/#0/Num_Text 3\n";
const std::string LastDay = "key lctrl+t\nframes 1\nclick PanelTest/Content/#3\n"
                            "click PanelTest/CloseButton\n";
const std::string GameOver = "click PanelMain/Station5\nwait 2\ndump\n"
                             "type PanelOver/Name_Input 小明\nclick PanelOver/OKButton\nframes 2\n"
                             "expect-inactive PanelTitle/ContinueButton\n"
                             "expect-open PanelRank\nwait 1\ndump\n";

std::string Travel(int from, int to)
{
    std::string script;
    for (int station = from; station <= to; ++station)
        script += "click PanelMain/Station" + std::to_string(station) + "\n" + ReadReports;
    return script;
}

// The screens as they stand, then three more days with their first reports.
std::string NextDays()
{
    std::string script = "wait 2\ndump\n" + ReadReports;
    for (int station = 5; station <= 7; ++station)
        script +=
            "click PanelMain/Station" + std::to_string(station) + "\nwait 2\ndump\n" + ReadReports;
    return script;
}

// A seed whose first day brings two reports or more, found by playing it.
uint64_t SeedWithTwoFirstDayReports()
{
    const fs::path dir = FreshDataDir("seeds");
    for (uint64_t seed = 1; seed < 500; ++seed) {
        fs::remove_all(dir);
        const GameRun run =
            RunGame(dir, seed,
                    NewGame + "expect-open PanelConfirm\nclick PanelConfirm/OKButton\n"
                              "expect-open PanelConfirm\nquit\n");
        if (run.status == 0) return seed;
    }
    return 0;
}

struct ResumeCase {
    std::string name;
    // Played in the first run, which then quits.
    std::string before;
    // Played after `before` by the game never quit, and after 继续游戏 by the second run.
    std::string after;
    // The day the continued game shows first.
    std::string day;
    // What the game never quit does between the two, if anything.
    std::string between;
};

void PrintTo(const ResumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResumeTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeTest, TheContinuedGamePlaysOnAsTheOneNeverQuit)
{
    const ResumeCase& c = GetParam();
    uint64_t seed = 1;
    std::string before = c.before;
    if (before.empty()) {
        seed = SeedWithTwoFirstDayReports();
        ASSERT_NE(seed, 0u) << "no seed brings two reports on the first day";
        before = NewGame;
    }
    const fs::path whole = FreshDataDir(c.name + "-whole");
    const GameRun never = RunGame(whole, seed, before + c.between + c.after + "quit\n");
    ASSERT_EQ(never.status, 0) << never.errors;

    const fs::path kept = FreshDataDir(c.name + "-kept");
    const GameRun first = RunGame(kept, seed, before + "quit\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    const GameRun second = RunGame(kept, seed + 100,
                                   Continue + "wait 1\nexpect-text PanelMain/Day_Text " + c.day +
                                       "\n" + c.after + "quit\n");
    ASSERT_EQ(second.status, 0) << second.errors;

    const std::string expected = ScreenTexts(never.output);
    ASSERT_NE(expected.find("PanelMain"), std::string::npos) << never.output;
    EXPECT_EQ(ScreenTexts(second.output), expected);
}

INSTANTIATE_TEST_SUITE_P(
    QuitAndContinue, ResumeTest,
    ::testing::Values(
        ResumeCase{"AfterATrade", NewGame + ReadReports + Trade, NextDays(), "第1/40天", ""},
        ResumeCase{"AfterADayStep", NewGame + ReadReports + Travel(2, 3), NextDays(), "第3/40天",
                   ""},
        // The first report is on screen and the second waits behind it: both come back in
        // their order.
        ResumeCase{"WithReportsQueued", "",
                   "wait 2\ndump\nclick PanelConfirm/OKButton\nwait 2\ndump\n" + NextDays(),
                   "第1/40天", ""},
        ResumeCase{"OnDayForty", NewGame + ReadReports + Trade + LastDay,
                   "wait 2\ndump\n" + GameOver, "第40/40天", ""},
        ResumeCase{"AfterLeavingForTheTitle",
                   NewGame + ReadReports + Travel(2, 3) +
                       "click PanelMain/Config_Button\nclick PanelConfig/Title_Button\nframes 1\n"
                       "expect-closed PanelMain\nexpect-active PanelTitle/ContinueButton\n",
                   NextDays(), "第3/40天", "click PanelTitle/ContinueButton\n"}),
    [](const auto& info) { return info.param.name; });

// The game ended on day 40 but its name was not typed yet: it comes back on the
// game-over screen, and its score is entered once.
TEST(ResumeGameOver, AGameQuitOnTheGameOverScreenComesBackThereAndScoresOnce)
{
    const std::string before = NewGame + ReadReports + Trade + LastDay +
                               "click PanelMain/Station5\nframes 1\nexpect-open PanelOver\n";
    const std::string after = "wait 2\ndump\ntype PanelOver/Name_Input 小明\n"
                              "click PanelOver/OKButton\nframes 2\n"
                              "expect-inactive PanelTitle/ContinueButton\n"
                              "expect-open PanelRank\nwait 1\ndump\n";
    const fs::path whole = FreshDataDir("over-whole");
    const GameRun never = RunGame(whole, 1, before + after + "quit\n");
    ASSERT_EQ(never.status, 0) << never.errors;
    const fs::path kept = FreshDataDir("over-kept");
    ASSERT_EQ(RunGame(kept, 1, before + "quit\n").status, 0);
    const GameRun second =
        RunGame(kept, 2,
                "frames 2\nclick PanelTitle/ContinueButton\nframes 1\nexpect-open PanelOver\n" +
                    after + "quit\n");
    ASSERT_EQ(second.status, 0) << second.errors;
    const std::string expected = ScreenTexts(never.output);
    ASSERT_NE(expected.find("小明"), std::string::npos) << never.output;
    EXPECT_EQ(ScreenTexts(second.output), expected);
    // One entry: the board's second row is its empty note or nothing, never a second 小明.
    EXPECT_EQ(expected.find("小明"), expected.rfind("小明")) << expected;
}

// 新的开始 over a game in progress asks first; cancel keeps the game, OK gives it up for
// a new one on day 1.
TEST(ResumeNewGame, ANewGameOverOneInProgressAsksAndOnlyOKGivesItUp)
{
    const fs::path dir = FreshDataDir("newgame");
    const GameRun first = RunGame(dir, 1,
                                  "frames 2\nexpect-inactive PanelTitle/ContinueButton\n" +
                                      NewGame + ReadReports + Travel(2, 2) + "quit\n");
    ASSERT_EQ(first.status, 0) << first.errors;

    const std::string ask = "frames 2\nclick PanelTitle/NewGameButton\nexpect-open PanelConfirm\n"
                            "expect-text PanelConfirm/ContentText "
                            "当前这一局还没结束，要放弃它重新开始吗？\n"
                            "expect-active PanelConfirm/CancelButton\n";
    const GameRun cancel =
        RunGame(dir, 2,
                ask + "click PanelConfirm/CancelButton\nexpect-closed PanelConfirm\n"
                      "expect-closed PanelStory\nexpect-active PanelTitle/ContinueButton\n"
                      "click PanelTitle/ContinueButton\nwait 1\n"
                      "expect-text PanelMain/Day_Text 第2/40天\nquit\n");
    ASSERT_EQ(cancel.status, 0) << cancel.errors;

    const GameRun ok = RunGame(dir, 3,
                               ask + "click PanelConfirm/OKButton\nexpect-open PanelStory\n"
                                     "click PanelStory/NewButton\nframes 1\n"
                                     "expect-text PanelMain/Day_Text 第1/40天\nquit\n");
    ASSERT_EQ(ok.status, 0) << ok.errors;

    const GameRun again =
        RunGame(dir, 4, Continue + "wait 1\nexpect-text PanelMain/Day_Text 第1/40天\nquit\n");
    EXPECT_EQ(again.status, 0) << again.errors;
}

} // namespace
