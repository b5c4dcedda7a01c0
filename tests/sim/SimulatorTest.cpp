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
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A catalogue of the test's own, compiled through the simulator's table folder and
// searched before the build's tables.
class SimulatorTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        simulator.reset();
        tables.reset();
    }

    void Start(const std::string& goods)
    {
        std::ofstream(sources / "item_tbitem.tsv")
            << "Id\tName\tPrice\tAddPrice\tIsInit\tIsIllegal\n"
            << goods;
        tables = std::make_unique<TableDir>(sources);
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

    static std::string ContrabandOnly()
    {
        return "1\tA\t100\t400\ttrue\ttrue\n2\tB\t50\t200\ttrue\ttrue\n3\tC\t300\t900\ttrue\ttrue\n"
               "4\tD\t20\t80\ttrue\ttrue\n5\tE\t70\t300\ttrue\ttrue\n";
    }

    // A folder of this test's own: two suites run at once never share one.
    ScratchFolder folder{"fortydays-simtest-"};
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
        for (const auto& item : turn.Cargo())
            if (!item->Sellable) soldUntraded += turn.Sell(*item, item->Num);
        for (const auto& item : turn.Market())
            turn.Buy(*item, 1'000'000);
        overfull = overfull || turn.FreeSpace() < 0;
        const int32_t money = turn.Money(), debt = turn.Debt();
        const int32_t repaid = turn.Repay(1'000'000'000);
        wrongRepayment = wrongRepayment || repaid != std::min(money, debt < 0 ? 0 : debt);
        for (const auto& item : turn.Cargo())
            turn.Sell(*item, item->Num + 5);
        for (const auto& item : turn.Cargo())
            negativeStock = negativeStock || item->Num < 0;
        ++days;
    }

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
        if (const char* tmp = std::getenv("TMPDIR")) before = tmp;
        ::setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    ~PrivateTemporaryFolder()
    {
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
    const PrivateTemporaryFolder tmp;
    const fs::path noResources = tmp.Path() / "no resources";
    fs::create_directory(noResources);
    EXPECT_THROW(Simulator{std::vector<fs::path>{noResources}}, std::exception);
    EXPECT_THROW(TableDir{noResources}, std::runtime_error);
    {
        Simulator simulator(
            std::vector<fs::path>{FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.Path()))
        if (entry.path() != noResources) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

} // namespace
