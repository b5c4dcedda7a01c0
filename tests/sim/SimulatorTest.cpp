/*
 * Plays whole games with scripted bots and checks the results, from the limits on single moves to
 * an economy read from tuned tables. Source tables are written as TSV text into a scratch folder,
 * TableDir compiles that folder, and its Root() goes first in the list of folders given to a
 * Simulator. Bots then play by seed, and the tests compare the GameResults. Later tests give
 * TableDir bad or absent sources and expect an exception, and the last one checks that no scratch
 * folder stays behind. A source has to be on disk before its TableDir is made.
 */
#include "Simulator.h"
#include "Bots.h"
#include "ScratchFolder.h"
#include "TableDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A catalogue of the test's own, compiled through the simulator's table folder and
// searched before the build's tables.
class SimulatorTest : public ::testing::Test {
protected:
    // The simulator goes first because it was given the root of tables, which is then still there
    // while the simulator shuts down.
    void TearDown() override
    {
        simulator.reset();
        tables.reset();
    }

    // A test calls this before it touches simulator, which is null until then. The argument holds
    // rows only, each with six tab-separated cells in the order of the header written here.
    void Start(const std::string& goods)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before TableDir reads the folder.
        std::ofstream(sources / "item_tbitem.tsv")
            << "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
            << goods;
        tables = std::make_unique<TableDir>(sources);
        // The test's own sources hold just the goods table, so the two folders after it have to
        // supply the rest.
        simulator = std::make_unique<Simulator>(std::vector<fs::path>{
            tables->Root(), FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    }

    static std::string LegalGoods()
    {
        return "1\tA\t10\t30\ttrue\tfalse\n2\tB\t100\t300\ttrue\tfalse\n3\tC\t40\t80\ttrue\tfalse\n"
               "4\tD\t500\t900\ttrue\tfalse\n5\tE\t20\t20\ttrue\tfalse\n6\tF\t200\t100\ttrue\tfalse"
               "\n"
               "7\tG\t900\t2000\ttrue\tfalse\n8\tH\t60\t60\ttrue\tfalse\n";
    }

    // With every good illegal, a bot that trades at all has to trade contraband.
    static std::string ContrabandOnly()
    {
        return "1\tA\t100\t400\ttrue\ttrue\n2\tB\t50\t200\ttrue\ttrue\n3\tC\t300\t900\ttrue\ttrue\n"
               "4\tD\t20\t80\ttrue\ttrue\n5\tE\t70\t300\ttrue\ttrue\n";
    }

    // A folder of this test's own: two suites run at once never share one.
    ScratchFolder folder{"fortydays-simtest-"};
    // Refers into folder, so folder has to be declared above it. Destruction runs the other way,
    // simulator first and folder last.
    const fs::path& sources = folder.Path();
    std::unique_ptr<TableDir> tables;
    std::unique_ptr<Simulator> simulator;
};

// Tries every move beyond what the screens allow and records what the game is left with.
class ProbeBot : public Bot {
public:
    std::string_view Name() const override { return "probe"; }
    void Play(Turn& turn) override
    {
        // Offers the whole stock of goods marked as not sellable. The amounts Sell returns are
        // added up, and the test expects the sum to stay 0.
        for (const auto& item : turn.Cargo())
            if (!item->Sellable) soldUntraded += turn.Sell(*item, item->Num);
        // A request for a million of each good has to be cut down by Buy, or the free space
        // checked next would fall below zero.
        for (const auto& item : turn.Market())
            turn.Buy(*item, 1'000'000);
        overfull = overfull || turn.FreeSpace() < 0;
        // Read before repaying, since the expected payment comes from them: cash 300 and debt 500
        // give 300, cash 500 and debt 300 also give 300, and a debt below zero counts as 0.
        const int32_t money = turn.Money(), debt = turn.Debt();
        const int32_t repaid = turn.Repay(1'000'000'000);
        wrongRepayment = wrongRepayment || repaid != std::min(money, debt < 0 ? 0 : debt);
        // Asks for five more than is held. The loop after it looks for a count that went below
        // zero.
        for (const auto& item : turn.Cargo())
            turn.Sell(*item, item->Num + 5);
        for (const auto& item : turn.Cargo())
            negativeStock = negativeStock || item->Num < 0;
        ++days;
    }

    // Nothing here is reset between games, and a flag once true stays true, so one probe can be
    // checked after many games.
    int days = 0;
    int soldUntraded = 0;
    bool overfull = false;
    bool wrongRepayment = false;
    bool negativeStock = false;
};

TEST_F(SimulatorTest, MovesStayWithinWhatTheScreensAllow)
{
    Start(LegalGoods());
    ProbeBot probe;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const GameResult result = simulator->Play(probe, seed);
        EXPECT_EQ(result.lastDay, 40);
        EXPECT_EQ(result.ending, Ending::LAST_DAY);
    }
    // Play has to run once a day: 20 games of 40 days make 800 calls. A lower count would mean
    // that some days went unprobed.
    EXPECT_EQ(probe.days, 20 * 40);
    EXPECT_EQ(probe.soldUntraded, 0);
    EXPECT_FALSE(probe.overfull);
    EXPECT_FALSE(probe.wrongRepayment);
    EXPECT_FALSE(probe.negativeStock);
}

// Nothing of one game may leak into the next: the same seed plays the same game whatever
// was played before it.
TEST_F(SimulatorTest, ASeedReplaysTheSameGameForEveryBot)
{
    Start(LegalGoods());
    for (const std::string& name : Bots::Names()) {
        const auto bot = Bots::Make(name);
        const GameResult first = simulator->Play(*bot, 17);
        // A game on another seed, with the same bot and simulator, would alter the replay if
        // either of them kept something from it.
        simulator->Play(*bot, 18);
        const GameResult again = simulator->Play(*bot, 17);
        EXPECT_EQ(first.score, again.score) << name;
        EXPECT_EQ(first.debtClearedDay, again.debtClearedDay) << name;
        EXPECT_EQ(first.lastDay, again.lastDay) << name;
    }
}

TEST_F(SimulatorTest, SellingContrabandTenTimesEndsInAnArrest)
{
    Start(ContrabandOnly());
    const auto bot = Bots::Make("contraband");
    const std::vector<GameResult> results = simulator->PlayMany(*bot, 1, 30);
    // Games with another ending are passed over below. More than half of the 30, so at least 16,
    // must end in an arrest.
    int arrested = 0;
    for (const GameResult& r : results) {
        if (r.ending != Ending::ARREST) continue;
        ++arrested;
        EXPECT_LT(r.lastDay, 40) << "seed " << r.seed;
    }
    EXPECT_GT(arrested, 15);
}

// The expert keeps its reputation above zero, yet still profits from contraband.
TEST_F(SimulatorTest, TheExpertIsNeverArrested)
{
    Start(ContrabandOnly());
    const auto expert = Bots::Make("expert");
    const auto idle = Bots::Make("idle");
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        const GameResult result = simulator->Play(*expert, seed);
        EXPECT_EQ(result.ending, Ending::LAST_DAY) << "seed " << seed;
        EXPECT_GT(result.score, simulator->Play(*idle, seed).score) << "seed " << seed;
    }
}

// The shipped global table with one column's value replaced: the economy a designer tunes.
std::string GlobalWith(const std::string& column, const std::string& value)
{
    std::ifstream in(fs::path(FORTYDAYS_SOURCE_RESOURCES) / "TableSources/common_tbglobal.tsv");
    std::vector<std::vector<std::string>> lines;
    std::string comment, line;
    while (std::getline(in, line)) {
        if (line.starts_with('#')) {
            // Comment lines are gathered and written back above the header, so the number of lines
            // stays the same and error messages still count them.
            comment += line + "\n";
            continue;
        }
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
        // The loop stops after the last tab, so the final cell, even an empty one, is added here.
        // Without this each row would lose its last column.
        cells.push_back(line.substr(start));
        lines.push_back(cells);
    }
    // A fatal ASSERT would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_EQ(lines.size(), 2u) << "the shipped global table is a header and one row";
    std::string out = comment;
    for (auto& cells : lines) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Comparing addresses picks out the last row, so the header keeps its text. A column
            // name that the header lacks matches nothing, and the values come back unchanged.
            if (&cells == &lines.back() && lines.front()[c] == column) cells[c] = value;
            out += (c > 0 ? "\t" : "") + cells[c];
        }
        out += "\n";
    }
    return out;
}

// Every game of the bots on seeds 1..10 against the built tables, or a tuned global table.
std::vector<GameResult> PlayAll(const std::optional<std::string>& global)
{
    // Declared before tables and simulator, so it is destroyed after both.
    const ScratchFolder folder("fortydays-simtest-");
    std::vector<fs::path> roots{FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES};
    std::unique_ptr<TableDir> tables;
    if (global) {
        std::ofstream(folder.Path() / "common_tbglobal.tsv") << *global;
        tables = std::make_unique<TableDir>(folder.Path());
        roots.insert(roots.begin(), tables->Root());
    }
    Simulator simulator(roots);
    std::vector<GameResult> results;
    // The order fixes the layout of the results: 0 to 9 are idle's, 10 to 19 greedy's and 20 to 29
    // expert's, each ten starting at seed 1.
    for (const char* name : {"idle", "greedy", "expert"}) {
        const auto bot = Bots::Make(name);
        for (uint64_t seed = 1; seed <= 10; ++seed)
            results.push_back(simulator.Play(*bot, seed));
    }
    return results;
}

TEST(TableDirTest, TheGlobalTableTunesTheEconomy)
{
    // The baseline for the tuned runs below. The run with DebtRate 1000 can equal it only while
    // 1000 is also the shipped rate.
    const std::vector<GameResult> built = PlayAll(std::nullopt);
    // Both lists come from PlayAll, so index i stands for the same bot and seed in each.
    const auto same = [&built](const std::vector<GameResult>& tuned) {
        for (std::size_t i = 0; i < built.size(); ++i)
            if (tuned[i].score != built[i].score || tuned[i].lastDay != built[i].lastDay ||
                tuned[i].worth != built[i].worth)
                return false;
        return true;
    };
    // The shipped source through the folder plays the very games the build's tables do.
    EXPECT_TRUE(same(PlayAll(GlobalWith("DebtRate", "1000"))));

    // Half the debt's rate: the idle player, who never repays, owes less at the end.
    const std::vector<GameResult> cheapDebt = PlayAll(GlobalWith("DebtRate", "500"));
    EXPECT_FALSE(same(cheapDebt));
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_GT(cheapDebt[i].score, built[i].score) << "idle, seed " << built[i].seed;

    const std::vector<GameResult> shortGame = PlayAll(GlobalWith("DayMax", "20"));
    // An upper bound and not an exact day, because a game may end before its last day.
    for (const GameResult& result : shortGame)
        EXPECT_LE(result.lastDay, 20) << "seed " << result.seed;
}

struct BadGlobal {
    const char* name;
    std::string source;
    // Joined to the file name by the test, so 3 is searched for as common_tbglobal.tsv:3.
    const char* where; // file and line
    const char* reason;
};

// gtest finds this by the argument's type and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const BadGlobal& bad, std::ostream* os)
{
    *os << bad.name;
}

class TableDirBadGlobalTest : public ::testing::TestWithParam<BadGlobal> {};

// A tuned table the game cannot be played with is refused before any game is played.
TEST_P(TableDirBadGlobalTest, IsRefusedWithItsFileLineAndReason)
{
    const ScratchFolder folder("fortydays-simtest-");
    std::ofstream(folder.Path() / "common_tbglobal.tsv") << GetParam().source;
    try {
        // Compiling happens in the constructor, so getting past this line is already the failure.
        TableDir tables(folder.Path());
        ADD_FAILURE() << "a bad global table was compiled";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(std::string("common_tbglobal.tsv:") + GetParam().where),
                  std::string::npos)
            << what;
        EXPECT_NE(what.find(GetParam().reason), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TableDirBadGlobalTest,
                         ::testing::Values(BadGlobal{"OnlyCashAndDebt", "Money\tDebt\n2000\t5000\n",
                                                     "1", "header lacks field 'FullHP'"},
                                           BadGlobal{"NoDays", GlobalWith("DayMax", "0"), "3",
                                                     "DayMax: 0 is out of range 1..10000"},
                                           BadGlobal{"NegativeDebtRate",
                                                     GlobalWith("DebtRate", "-100"), "3",
                                                     "DebtRate: -100 is out of range 0..10000"},
                                           BadGlobal{"NotAnInteger", GlobalWith("MoneyRate", "2.0"),
                                                     "3", "MoneyRate: '2.0' is not an integer"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableDirTest, ABadSourceIsRefusedWithItsFileAndLine)
{
    const ScratchFolder folder("fortydays-simtest-");
    std::ofstream(folder.Path() / "item_tbitem.tsv")
        << "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
        << "1\tA\tcheap\t3\ttrue\tfalse\n";
    try {
        TableDir tables(folder.Path());
        ADD_FAILURE() << "a bad source was compiled";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("item_tbitem.tsv:2"), std::string::npos) << e.what();
    }
}

TEST(TableDirTest, AFolderWithoutSourcesIsRefused)
{
    const ScratchFolder folder("fortydays-simtest-");
    EXPECT_THROW(TableDir{folder.Path()}, std::runtime_error);
}

// The temporary folder, for the scratch folders made while one lives, is a fresh one.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder()
    {
        // The folder member already exists when this body runs, so it lies in the former temporary
        // folder. The old value is copied because setenv may invalidate the pointer getenv
        // returned.
        if (const char* tmp = std::getenv("TMPDIR")) before = tmp;
        ::setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    ~PrivateTemporaryFolder()
    {
        // An unset variable is not the same as an empty one, so it is removed again if there was
        // none. The folder member is destroyed after this body, with TMPDIR already restored.
        if (before)
            ::setenv("TMPDIR", before->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    const fs::path& Path() const { return folder.Path(); }

private:
    ScratchFolder folder{"fortydays-simtest-"};
    std::optional<std::string> before;
};

// However a simulator's or a table folder's making ends, its scratch folders are gone.
TEST(ScratchFolderTest, NothingIsLeftInTheTemporaryFolderWhenTheGameCannotStart)
{
    // Has to come first, since just the scratch folders made after it land in the folder listed
    // below.
    const PrivateTemporaryFolder tmp;
    const fs::path noResources = tmp.Path() / "no resources";
    fs::create_directory(noResources);
    EXPECT_THROW(Simulator{std::vector<fs::path>{noResources}}, std::exception);
    EXPECT_THROW(TableDir{noResources}, std::runtime_error);
    {
        // The successful case: the block ends the simulator's life before the listing is taken.
        Simulator simulator(
            std::vector<fs::path>{FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
        if (entry.path() != noResources) left.push_back(entry.path().filename().string());
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(left.empty()) << left.front();
}

} // namespace
