/*
 * Drives the player's actions on a running game: day steps, trades, repayments, hospital and
 * rental offers. Tests set up the state through PlayerData::Game() or an item, call a Player
 * function, then read back the model and the fixture's recorders of fly texts and refresh events.
 * An offer may work in two steps: the call opens a confirm dialog that carries the action, and
 * nothing is paid until the test presses OK.
 */
#include "System/Player.h"

#include "System/Journal/Journal.h"
#include "System/StorySystem/StorySystem.h"
#include "System/TradeQuote.h"
#include "unit/System/ModelFixture.h"

#include "UI/FlyText/PanelFlyText.h"
#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"
#include "UI/Title/PanelTitle.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

class PlayerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        StartEngine();
        // Runs last: it needs the engine, and it clears the refresh counters and fly texts the
        // start produced, so tests count only their own.
        NewGame();
    }

    // Returns the first good of the wanted kind as a reference, so tests change the game's own
    // item. It throws because a reference return leaves nothing to hand back when none matches.
    Item& Good(bool illegal = false)
    {
        for (const auto& item : ItemSystem::Items())
            if (item->IsIllegal == illegal) return *item;
        throw std::logic_error("no such good");
    }

    // Forces a day step without events.
    static void QuietDay()
    {
        // Three forced values on the Events source, one for each story the loop counts. They have
        // to be in place before the Player::NextDay call they are meant for.
        for (int story = 0; story < 3; ++story)
            PlayerData::Game().Events.ForceValue(0.5f);
    }
};

TEST_F(PlayerTest, StartKeepsTheSystemsAliveAndOpensFlyTextThenTitle)
{
    EXPECT_TRUE(Player::Ins->Object().Persistent());
    EXPECT_TRUE(IsOpen(PanelFlyText::Prefab));
    EXPECT_TRUE(IsOpen(PanelTitle::Prefab));
}

TEST_F(PlayerTest, ADayStepAppliesInterestRerollsTheMarketAndRefreshes)
{
    QuietDay();
    Player::NextDay();
    EXPECT_EQ(PlayerData::Day(), 1);
    EXPECT_EQ(PlayerData::Money(), 2040);
    EXPECT_EQ(PlayerData::Debt(), 5500);
    const size_t traded = ItemSystem::GetSellableItem().size();
    EXPECT_TRUE(traded == 5 || traded == 6) << traded;
    for (const auto& item : ItemSystem::Items()) {
        EXPECT_GE(item->Price, item->BasePrice);
        // The upper end is excluded: a base of 10 with 25 added gives prices from 10 to 34.
        EXPECT_LT(item->Price, item->BasePrice + item->AddPrice);
    }
    EXPECT_EQ(refreshInfo, 1);
    EXPECT_EQ(refreshGood, 1);
    EXPECT_FALSE(OpenConfirm());
}

TEST_F(PlayerTest, TheStepAfterTheLastDayEndsTheGameAndChangesNothing)
{
    Util::OpenUI<PanelMain>();
    Frame();
    PlayerData::Game().Day = 40;
    PlayerData::Game().Money = 1234;
    // Kept to compare the two sources afterwards: an ending step that drew from Events or Choices
    // before stopping would show up.
    const Model::Game before = PlayerData::Game();
    Player::NextDay();
    EXPECT_EQ(PlayerData::Day(), 40);
    EXPECT_EQ(PlayerData::Money(), 1234);
    EXPECT_EQ(PlayerData::Debt(), 5000);
    // An ordinary step leaves five or six goods traded, so an empty list shows that no market was
    // rolled.
    EXPECT_TRUE(ItemSystem::GetSellableItem().empty());
    EXPECT_TRUE(PlayerData::Game().Events == before.Events);
    EXPECT_TRUE(PlayerData::Game().Choices == before.Choices);
    EXPECT_EQ(refreshInfo, 0);
    EXPECT_FALSE(IsOpen(PanelMain::Prefab));
    EXPECT_TRUE(IsOpen(PanelOver::Prefab));
}

struct TradeStep {
    int32_t price;
    int32_t num; // positive buys, zero or negative sells
    int32_t cost;
    int32_t held;
    int32_t money;
};

struct TradeCase {
    const char* name;
    int32_t startMoney;
    int32_t startNum;
    int32_t startCost;
    std::vector<TradeStep> steps;
};

void PrintTo(const TradeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TradeTest : public PlayerTest, public ::testing::WithParamInterface<TradeCase> {};

TEST_P(TradeTest, CashCostAndStockFollowEachTrade)
{
    const TradeCase& c = GetParam();
    Item& item = Good();
    item.Sellable = true;
    PlayerData::Game().Money = c.startMoney;
    item.Cost = c.startCost;
    item.Hold(c.startNum, int64_t{c.startNum} * c.startCost);
    for (const TradeStep& step : c.steps) {
        item.Price = step.price;
        refreshInfo = refreshGood = 0;
        // The trade dialog's preview of this very trade says what the trade then does.
        const bool isBuy = step.num >= 1;
        // Taken before the trade, since it starts from the cash and load of that moment. Trade
        // reads the direction from the sign, while the quote takes a flag and an unsigned count.
        const TradeQuote quote = TradeQuote::Of(item, isBuy, isBuy ? step.num : -step.num,
                                                PlayerData::Money(), PlayerData::CargoNum());
        Player::Trade(item, step.num);
        EXPECT_EQ(quote.cashAfter, PlayerData::Money()) << c.name;
        EXPECT_EQ(quote.costAfter, item.Cost) << c.name;
        EXPECT_EQ(quote.loadAfter, PlayerData::CargoNum()) << c.name;
        EXPECT_EQ(item.Cost, step.cost) << c.name;
        EXPECT_EQ(item.Num, step.held) << c.name;
        EXPECT_EQ(PlayerData::Money(), step.money) << c.name;
        EXPECT_EQ(refreshInfo, 1);
        EXPECT_EQ(refreshGood, 1);
    }
    EXPECT_EQ(PlayerData::Reputation(), 100);
    EXPECT_TRUE(flyTexts.empty());
}

// A buy averages the cost and drops the fraction: (3 * 10 + 2 * 7) / 5 = 8.8 gives 8. A sale pays
// the price plus the gain over cost once more as a bonus: 5 sold at 150 with cost 110 pay 750 +
// 200, so 9350 becomes 10300. At or below cost there is no bonus: 5 sold at 90 pay 450.
INSTANTIATE_TEST_SUITE_P(
    Trades, TradeTest,
    ::testing::Values(
        TradeCase{"average cost truncates", 100, 0, 0, {{10, 3, 10, 3, 70}, {7, 2, 8, 5, 56}}},
        TradeCase{"worked example",
                  10000,
                  10,
                  100,
                  {{130, 5, 110, 15, 9350}, {150, -5, 110, 10, 10300}, {90, -5, 110, 5, 10750}}},
        TradeCase{"no bonus at cost", 0, 4, 50, {{50, -4, 50, 0, 200}}},
        TradeCase{"empty stock forgets the old cost", 1000, 0, 999, {{20, 1, 20, 1, 980}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Same-day round trips of one unit (sell one, buy it back, or the other way round) over a
// grid of holdings, costs, prices and cycle counts: together they never pay more than one
// sale of the whole holding pays as its bonus, and never leave cash plus the goods at cost
// above what selling the whole holding and buying it back leaves, or above where it
// started. At or below cost they pay nothing at all.
TEST_F(PlayerTest, RoundTripsOfOneUnitPayNoMoreThanOneSaleOfTheWholeHolding)
{
    Item& item = Good();
    item.Sellable = true;
    // The largest holding leaves room for exactly one more unit under the start capacity of 100,
    // as buying first needs.
    for (const int32_t held : {1, 2, 3, 7, 40, 99})
        for (const int32_t over : {0, 1, -1})
            for (const int32_t price : {40, 50, 51, 61, 200})
                for (const int32_t cycles : {1, 7, 60})
                    for (const bool sellFirst : {true, false}) {
                        // Shifting the total by one makes the unit cost fractional: 3 held at 151
                        // is 50.33 each, so rounding errors could pile up over the cycles. A
                        // single unit is left unshifted, as its cost would stay whole.
                        const int64_t total = int64_t{held} * 50 + (held > 1 ? over : 0);
                        PlayerData::Game().Entries->clear();
                        item.Price = price;
                        item.Hold(held, total);
                        PlayerData::Game().Money = 100000;
                        for (int32_t i = 0; i < cycles; ++i) {
                            Player::Trade(item, sellFirst ? -1 : 1);
                            Player::Trade(item, sellFirst ? 1 : -1);
                        }
                        // The bonus for selling everything at once: 3 held at 150 in total, with
                        // price 61, give 183 - 150 = 33.
                        const int64_t wholeBonus =
                            std::max<int64_t>(0, int64_t{held} * price - total);
                        const int64_t gained = PlayerData::Money() - 100000;
                        const std::string where =
                            std::to_string(held) + " held at " + std::to_string(total) +
                            ", price " + std::to_string(price) + ", " + std::to_string(cycles) +
                            " cycles" + (sellFirst ? "" : ", buying first");
                        ASSERT_EQ(item.Num, held) << where;
                        EXPECT_GE(gained, 0) << where;
                        EXPECT_LE(gained, wholeBonus) << where;
                        // With 3 held at 150 and price 61, selling all and buying back leaves cash
                        // 33 up and goods that now cost 183, so the sum may reach 100216. The max
                        // covers a price below cost, where the starting value is the bound.
                        EXPECT_LE(PlayerData::Money() + item.TotalCost,
                                  100000 + std::max(total, int64_t{held} * price) + wholeBonus)
                            << where;
                        // Compares totals, not the truncated unit cost: price 50 is below cost for
                        // 3 held at 151, since 150 <= 151.
                        if (price * int64_t{held} <= total) {
                            EXPECT_EQ(gained, 0) << where;
                            EXPECT_LE(item.TotalCost, total) << where;
                        }
                    }
}

TEST_F(PlayerTest, EverySaleOfContrabandCostsReputationWhateverTheUnits)
{
    Item& item = Good(true);
    item.Price = 100;
    item.Sellable = true;
    item.Hold(20, 2000);
    Player::Trade(item, -5);
    // Ten points go per sale, not per unit, so five units cost 10 just as one does. Eight more
    // sales leave 10 without an arrest; the tenth sale reaches 0 and opens the dialog.
    EXPECT_EQ(PlayerData::Reputation(), 90);
    EXPECT_EQ(flyTexts, std::vector<std::string>{"由于售卖非法物品，名声下降了"});
    for (int i = 0; i < 8; ++i)
        Player::Trade(item, -1);
    EXPECT_EQ(PlayerData::Reputation(), 10);
    EXPECT_FALSE(OpenConfirm());
    Player::Trade(item, -1);
    EXPECT_EQ(PlayerData::Reputation(), 0);
    EXPECT_EQ(flyTexts.size(), 10u);
    const auto confirm = OpenConfirm();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title, "你被抓了");
}

// No units is no trade, contraband or not: nothing is paid, noted, lost or redrawn.
TEST_F(PlayerTest, ATradeOfNoUnitsDoesNothing)
{
    // Contraband is tried as well because selling it has a penalty of its own, which a trade of
    // zero must not reach.
    for (const bool illegal : {false, true}) {
        Item& item = Good(illegal);
        item.Price = 100;
        item.Hold(4, 200);
        PlayerData::Game().Money = 500;
        refreshInfo = refreshGood = 0;
        const size_t journal = Journal::Entries().size();
        Player::Trade(item, 0);
        EXPECT_EQ(PlayerData::Reputation(), 100) << illegal;
        EXPECT_EQ(PlayerData::Money(), 500) << illegal;
        EXPECT_EQ(item.Num, 4) << illegal;
        EXPECT_EQ(item.Cost, 50) << illegal;
        EXPECT_EQ(Journal::Entries().size(), journal) << illegal;
        EXPECT_TRUE(flyTexts.empty()) << illegal;
        EXPECT_EQ(refreshInfo + refreshGood, 0) << illegal;
    }
}

// The bank dialog keeps the amount within cash and debt; the rules refuse anything else,
// and a refused repayment changes and redraws nothing.
TEST_F(PlayerTest, BankRepaysFromCashWithinCashAndDebt)
{
    PlayerData::Game().Money = 3000;
    Player::Bank(2500);
    EXPECT_EQ(PlayerData::Money(), 500);
    EXPECT_EQ(PlayerData::Debt(), 2500);
    EXPECT_EQ(refreshInfo, 1);
    refreshInfo = refreshGood = 0;
    // Nothing, one more than the 500 in cash, and a negative amount, which would otherwise raise
    // the debt and pay out cash.
    for (const int32_t refused : {0, 501, -5}) {
        Player::Bank(refused);
        EXPECT_EQ(PlayerData::Money(), 500) << refused;
        EXPECT_EQ(PlayerData::Debt(), 2500) << refused;
    }
    EXPECT_EQ(refreshInfo + refreshGood, 0);
}

struct VisitCase {
    int32_t hp;
    int32_t money;
    const char* content; // empty: no question, the answer comes at once
    const char* answer;
    // The rental cases reuse this struct: there hp is not read, and this field holds the expected
    // cargo capacity instead of health.
    int32_t hpAfter;
    int32_t moneyAfter;
};

void PrintTo(const VisitCase& c, std::ostream* os)
{
    *os << "health " << c.hp << " cash " << c.money;
}

class HospitalTest : public PlayerTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(HospitalTest, TheOfferShowsThePriceAndOkTreatsOrRefuses)
{
    const VisitCase c = GetParam();
    PlayerData::Game().HP = c.hp;
    PlayerData::Game().Money = c.money;
    Player::Hospital();
    const auto confirm = OpenConfirm();
    ASSERT_EQ(confirm.has_value(), *c.content != '\0');
    if (confirm) {
        EXPECT_EQ(confirm->title, "医院");
        EXPECT_EQ(confirm->content, c.content);
        EXPECT_TRUE(confirm->hasCancel);
        PressOk();
    }
    EXPECT_EQ(flyTexts, std::vector<std::string>{c.answer});
    EXPECT_EQ(PlayerData::HP(), c.hpAfter);
    EXPECT_EQ(PlayerData::Money(), c.moneyAfter);
}

// Five missing points at 3500 make 17500. With 17499 the question is still asked and the refusal
// comes only after OK; with 20000 the treatment leaves 2500.
INSTANTIATE_TEST_SUITE_P(
    Visits, HospitalTest,
    ::testing::Values(VisitCase{100, 500, "", "医生：没病不需要来医院！", 100, 500},
                      VisitCase{95, 17499, "3500元治疗1点健康度，总共17500元，治吗？",
                                "医生：没有钱请不要来打扰我们工作！", 95, 17499},
                      VisitCase{95, 20000, "3500元治疗1点健康度，总共17500元，治吗？",
                                "您恢复了健康！", 100, 2500}));

class RentalTest : public PlayerTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(RentalTest, TheOfferShowsThePriceAndOkRentsOrRefuses)
{
    const VisitCase c = GetParam();
    PlayerData::Game().Money = c.money;
    Player::Rental();
    const auto confirm = OpenConfirm();
    ASSERT_EQ(confirm.has_value(), *c.content != '\0');
    if (confirm) {
        EXPECT_EQ(confirm->title, "租房中介");
        EXPECT_EQ(confirm->content, c.content);
        EXPECT_TRUE(confirm->hasCancel);
        PressOk();
    }
    EXPECT_EQ(flyTexts, std::vector<std::string>{c.answer});
    EXPECT_EQ(PlayerData::CargoNumMax(), c.hpAfter);
    EXPECT_EQ(PlayerData::Money(), c.moneyAfter);
}

// Unlike the hospital, the agent checks the cash before asking: 9999 is refused without a dialog.
// Exactly 10000 is enough and leaves 0.
INSTANTIATE_TEST_SUITE_P(Offers, RentalTest,
                         ::testing::Values(VisitCase{0, 9999, "", "中介：穷鬼看什么房！", 100,
                                                     9999},
                                           VisitCase{0, 10000,
                                                     "是否要花10000元租一个更大的仓库？"
                                                     "仓库多放10件货（100→110）。",
                                                     "您获得了更大的仓库！", 110, 0}));

// The questions' cancel button leaves everything as it was, as closing them does.
TEST_F(PlayerTest, CancellingAnOfferChangesNothing)
{
    // Both offers must really ask: health below 100 for the hospital, and enough cash for the
    // rental.
    PlayerData::Game().HP = 50;
    PlayerData::Game().Money = 1000000;
    for (void (*offer)() : {&Player::Hospital, &Player::Rental}) {
        offer();
        PressCancel();
        EXPECT_FALSE(OpenConfirm());
    }
    EXPECT_EQ(PlayerData::HP(), 50);
    EXPECT_EQ(PlayerData::Money(), 1000000);
    EXPECT_EQ(PlayerData::CargoNumMax(), 100);
    EXPECT_TRUE(flyTexts.empty());
}

TEST_F(PlayerTest, EachRentalRaisesTheNextPrice)
{
    // Exactly 10000 + 20000 + 30000, so the last rental is just affordable and the cash ends at 0.
    PlayerData::Game().Money = 60000;
    for (const char* content : {"是否要花10000元租一个更大的仓库？仓库多放10件货（100→110）。",
                                "是否要花20000元租一个更大的仓库？仓库多放10件货（110→120）。",
                                "是否要花30000元租一个更大的仓库？仓库多放10件货（120→130）。"}) {
        Player::Rental();
        EXPECT_EQ(OpenConfirm()->content, content);
        PressOk();
    }
    EXPECT_EQ(PlayerData::CargoNumMax(), 130);
    EXPECT_EQ(PlayerData::Money(), 0);
}

TEST_F(PlayerTest, TheInternetCafePaysTwo)
{
    Player::InternetCafe();
    EXPECT_EQ(PlayerData::Money(), 2002);
    EXPECT_EQ(flyTexts, std::vector<std::string>{"网吧老板向你支付网费两元"});
    EXPECT_EQ(refreshInfo, 1);
}

} // namespace
