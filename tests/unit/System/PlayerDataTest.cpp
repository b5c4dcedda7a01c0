/*
 * Checks the figures derived from a running game's state (interest, hospital and warehouse prices,
 * the score) and how a start fails when the goods table is missing, broken or has nothing in play.
 * Tests of the figures begin with a started engine and a new game, overwrite fields through
 * PlayerData::Game() and read the result back. Tests of the tables start the engine themselves,
 * since the files must be changed before it loads them.
 */
#include "System/PlayerData.h"

#include "support/LoggedErrors.h"
#include "unit/System/ModelFixture.h"

#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace {

class PlayerDataTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        StartEngine();
        NewGame();
    }
};

TEST_F(PlayerDataTest, InitSetsTheStartValuesFromTheGlobalTable)
{
    EXPECT_EQ(PlayerData::HP(), 100);
    EXPECT_EQ(PlayerData::Reputation(), 100);
    // Cash and debt are the fixture's own figures; it copies the other global fields from the
    // shipped table, so a change to the shipped economy can fail the expectations here.
    EXPECT_EQ(PlayerData::Money(), 2000);
    EXPECT_EQ(PlayerData::Debt(), 5000);
    EXPECT_FLOAT_EQ(PlayerData::MoneyRate(), 2.0f);
    EXPECT_FLOAT_EQ(PlayerData::DebtRate(), 10.0f);
    EXPECT_FLOAT_EQ(PlayerData::ScoreMult(), 1.0f);
    EXPECT_EQ(PlayerData::Day(), 0);
    EXPECT_EQ(PlayerData::DayMax(), 40);
    EXPECT_EQ(PlayerData::CargoNumMax(), 100);
    EXPECT_EQ(PlayerData::CargoPrice(), 10000);
    EXPECT_EQ(PlayerData::HospitalPrice(), 0);
    EXPECT_EQ(PlayerData::IllegalCost(), 10);
    EXPECT_EQ(PlayerData::CargoNum(), 0);
    EXPECT_FALSE(OpenConfirm());
}

struct InterestCase {
    int32_t amount;
    float rate;
    int32_t expected;
};

void PrintTo(const InterestCase& c, std::ostream* os)
{
    *os << c.amount << " at " << c.rate << "%";
}

class CashInterestTest : public PlayerDataTest,
                         public ::testing::WithParamInterface<InterestCase> {};

TEST_P(CashInterestTest, RateTimesCashOverHundredTruncatedTowardZero)
{
    const InterestCase c = GetParam();
    // Interest returns only the change, so the amount is added back. 49 at 2% earns 0.98, cut to
    // 0; 50 earns exactly 1.
    EXPECT_EQ(std::max(0, c.amount + PlayerData::Interest(c.rate, c.amount)), c.expected);
}

// The negative rates tell truncation from rounding down: 12345 at -2% is -246.9, which becomes
// -246 and leaves 12099, where rounding down would leave 12098.
INSTANTIATE_TEST_SUITE_P(WorkedNumbers, CashInterestTest,
                         ::testing::Values(InterestCase{50, 2.0f, 51},
                                           InterestCase{12345, 2.0f, 12591},
                                           InterestCase{49, 2.0f, 49}, InterestCase{0, 2.0f, 0},
                                           InterestCase{150, -0.5f, 150},
                                           InterestCase{150, -1.0f, 149},
                                           InterestCase{12345, -2.0f, 12099}));

class DebtInterestTest : public PlayerDataTest,
                         public ::testing::WithParamInterface<InterestCase> {};

TEST_P(DebtInterestTest, RateTimesDebtOverHundredTruncatedTowardZero)
{
    const InterestCase c = GetParam();
    EXPECT_EQ(c.amount + PlayerData::Interest(c.rate, c.amount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedNumbers, DebtInterestTest,
                         ::testing::Values(InterestCase{5555, 10.0f, 6110},
                                           InterestCase{5000, 10.0f, 5500},
                                           InterestCase{-5555, 10.0f, -6110},
                                           InterestCase{5555, -0.5f, 5528}));

TEST_F(PlayerDataTest, HospitalPriceIsPerMissingPoint)
{
    // Each point below 100 costs 3500, so 95 gives 5 * 3500 = 17500.
    for (const auto& [hp, price] : {std::pair{100, 0}, {95, 17500}, {0, 350000}}) {
        PlayerData::Game().HP = hp;
        EXPECT_EQ(PlayerData::HospitalPrice(), price) << hp;
    }
}

TEST_F(PlayerDataTest, ScoreIsCashMinusDebtPlusStockAtCost)
{
    PlayerData::Game().Money = 1000;
    // Hold takes the total paid for the units, not a unit price, so the stock counts 1200 + 1800
    // and the score is 1000 - 5000 + 3000 = -1000.
    ItemSystem::Items()[0]->Hold(4, 1200);
    ItemSystem::Items()[1]->Hold(6, 1800);
    EXPECT_EQ(PlayerData::Score(), -1000);
    EXPECT_EQ(PlayerData::CargoNum(), 10);
    PlayerData::Game().ScoreMult = 1.5f;
    EXPECT_EQ(PlayerData::Score(), -1500);
}

TEST_F(PlayerDataTest, ScoreLosesLowBitsBeyondFloatPrecision)
{
    PlayerData::Game().Debt = 0;
    // 2^24 + 1 is the first whole number a float cannot hold; it rounds to 2^24, and the score is
    // expected to show that.
    PlayerData::Game().Money = 16777217;
    EXPECT_EQ(PlayerData::Score(), 16777216);
}

struct ScoreEndCase {
    // Doubles as the gtest parameter name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    int32_t money;
    int32_t debt;
    int32_t num;
    int32_t cost;
    float mult;
    int32_t score;
};

void PrintTo(const ScoreEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScoreEndTest : public PlayerDataTest, public ::testing::WithParamInterface<ScoreEndCase> {};

// Totals beyond the 32-bit range end at its ends instead of wrapping to the other sign.
TEST_P(ScoreEndTest, ATotalBeyondTheRangeEndsAtItsEnd)
{
    const ScoreEndCase& c = GetParam();
    PlayerData::Game().Money = c.money;
    PlayerData::Game().Debt = c.debt;
    // Widened before multiplying: 1000000 units at 10000 make 10^10, beyond 32 bits.
    ItemSystem::Items()[0]->Hold(c.num, int64_t{c.num} * c.cost);
    PlayerData::Game().ScoreMult = c.mult;
    EXPECT_EQ(PlayerData::Score(), c.score);
}

constexpr int32_t Most = std::numeric_limits<int32_t>::max();
constexpr int32_t Least = std::numeric_limits<int32_t>::min();

// The top is passed by the sum (Most + 2049) and by the multiplier (2000000000 * 2), the bottom by
// a full debt times 1.5.
INSTANTIATE_TEST_SUITE_P(
    Ends, ScoreEndTest,
    ::testing::Values(ScoreEndCase{"fullCashAndGoods", Most, 0, 1, 2049, 1.0f, Most},
                      ScoreEndCase{"stockBeyondTheRange", 0, 0, 1000000, 10000, 1.0f, Most},
                      ScoreEndCase{"debtBeyondTheRange", 0, Most, 0, 0, 1.5f, Least},
                      ScoreEndCase{"fullCashLessFullDebt", Most, Most, 0, 0, 1.0f, 0},
                      ScoreEndCase{"multipliedPastTheTop", 2000000000, 0, 0, 0, 2.0f, Most}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataTest, CargoPriceGrowsWithEachExtension)
{
    for (const auto& [max, price] : {std::pair{100, 10000}, {110, 20000}, {120, 30000}}) {
        PlayerData::Game().CargoNumMax = max;
        EXPECT_EQ(PlayerData::CargoPrice(), price);
    }
}

class TableLoadTest : public ModelFixture {};

TEST_F(TableLoadTest, AMissingTableStopsTheStartNamingTheFile)
{
    ExpectErrorLog("table file item_tbitem: the resource Tables/item_tbitem is missing");
    ExpectErrorLog("读取资源失败");
    fs::remove(ResourceDir() / "Tables/item_tbitem.bytes");
    // The build tree's folder is a second place to find tables, so it is left out too. StartEngine
    // reads this flag when it lists the folders, so it must be set first.
    useBuildResources = false;
    StartEngine();
    ASSERT_TRUE(PlayerData::LoadFailure());
    EXPECT_NE(PlayerData::LoadFailure()->find("item_tbitem"), std::string::npos);
    EXPECT_EQ(CountLogs("读取资源失败:Tables/item_tbitem"), 1);
}

TEST_F(TableLoadTest, ABrokenTableStopsTheStartNamingTheFile)
{
    ExpectErrorLog("table file item_tbitem: read past end: 1 byte(s) needed at offset 2 of 2");
    // The file ends after two bytes, so asking for a third fails at offset 2 of 2, as the message
    // says.
    WriteFile(ResourceDir() / "Tables/item_tbitem.bytes", {0x02, 0x01});
    StartEngine();
    ASSERT_TRUE(PlayerData::LoadFailure());
    EXPECT_NE(PlayerData::LoadFailure()->find("item_tbitem"), std::string::npos);
    bool logged = false;
    for (const LogLine& line : logs)
        logged |= line.severity == engine::LogSeverity::Error &&
                  line.text.find("item_tbitem") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A market with nothing to offer would hang the first day whose price event fires.
TEST_F(TableLoadTest, AGoodsTableWithNoGoodInPlayStopsTheStartNamingTheFile)
{
    ExpectErrorLog("table file item_tbitem: no good has IsInit true; the market would be empty");
    std::vector<GoodRow> allOut = DefaultGoods();
    for (GoodRow& good : allOut)
        good.isInit = false;
    for (const auto& goods : {allOut, std::vector<GoodRow>{}}) {
        SCOPED_TRACE(std::to_string(goods.size()) + " goods");
        WriteTables(2000, 5000, goods);
        StartEngine();
        ASSERT_TRUE(PlayerData::LoadFailure());
        EXPECT_EQ(*PlayerData::LoadFailure(),
                  "table file item_tbitem: no good has IsInit true; the market would be empty");
        EXPECT_EQ(CountLogs(*PlayerData::LoadFailure()), 1);
        // Tables are read at the start, so each round needs a new engine; stopping the old one
        // here keeps two from existing at once. Clearing the log keeps the expected count at 1 per
        // round.
        StopEngine();
        logs.clear();
    }
}

} // namespace
