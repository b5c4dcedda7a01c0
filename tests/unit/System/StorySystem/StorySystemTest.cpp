/*
 * Plays single days of price, health and money stories with forced draws and checks what they do
 * to the game, the dialog and the queue of reports. A test queues draws through Day or Force, the
 * rules turn them into an outcome, and showing that outcome opens the dialog the test reads. Draws
 * must be queued in the order price, health, money, since each story takes the next value waiting.
 * Parameterised tables pin the edges of branches and triggers, while the later tests follow
 * several reports through OK, close, a following day, a lost game and a continued save.
 */
#include "System/StorySystem/StorySystem.h"

#include "Model/Rules.h"
#include "Model/Texts.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"
#include "unit/System/ModelFixture.h"

#include <cmath>

#include <ostream>

namespace {

// The three events with the game's Dice forced: each test queues exactly the values
// a day's stories draw, in their order (trigger, then branch).
class StorySystemTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the traded good is put into the game world it prepares.
        ModelFixture::SetUp();
        traded = StartWithOneTradedGood();
    }

    // Values go behind those already queued, so successive calls build up one day's draws. A value
    // missing or left over would hand the following stories the wrong draw.
    void Force(std::initializer_list<float> values)
    {
        for (float v : values)
            PlayerData::Game().Events.ForceValue(v);
    }

    // The day's events alone, shown as a day step shows them.
    static void Fire()
    {
        Model::Outcome outcome;
        Model::Rules::DayEvents(PlayerData::Game(), outcome);
        Player::Show(outcome);
    }

    // The sentences of the reports waiting behind the one on screen.
    static std::vector<std::string> Queued()
    {
        std::vector<std::string> queued;
        const auto& reports = *PlayerData::Game().Reports;
        // The report on screen stays at the front of the list until it is read, so the waiting
        // ones start at index 1 while it is shown and at 0 otherwise.
        for (size_t i = StorySystem::OnScreen() ? 1 : 0; i < reports.size(); ++i)
            queued.push_back(Model::Texts::Sentence(reports[i], PlayerData::Rules()));
        return queued;
    }

    // Runs one day's stories: price, health and money, each with its branch value or
    // None for a story that does not happen.
    void Day(float price, float health, float money)
    {
        // A trigger of 0 lies below every story's chance, so the story happens and takes v as its
        // branch. 0.5 lies above all three chances, so the story ends after one draw and must get
        // no branch value. Day(None, None, 0.9f) therefore queues 0.5, 0.5, 0, 0.9.
        for (float v : {price, health, money})
            if (!std::isnan(v))
                Force({0.0f, v});
            else
                Force({0.5f});
        Fire();
    }

    // NaN can't be mistaken for a branch value, but it compares unequal even to itself, so it has
    // to be recognised with isnan and not with ==.
    static constexpr float None = NAN;
    // The good whose price the price story is expected to move; tests rename it, reprice it and
    // read it back directly.
    std::shared_ptr<Item> traded;
};

struct PriceCase {
    float v;
    int32_t price;
    std::string report;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in test listings
// and failure messages, in place of a dump of the struct's bytes.
void PrintTo(const PriceCase& c, std::ostream* os)
{
    *os << "v " << c.v;
}

// Only the parameter interface is added here: StorySystemTest already is a GoogleTest fixture, and
// TestWithParam would bring in a second Test base.
class PriceStoryTest : public StorySystemTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceStoryTest, TheBranchSetsThePriceAndTheReport)
{
    const PriceCase& c = GetParam();
    // The expected sentences in the table spell out this name, so it is set before the day's
    // report is made.
    traded->Name = "耳机";
    Day(c.v, None, None);
    EXPECT_EQ(traded->Price, c.price);
    const auto confirm = OpenConfirm();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title, "事件");
    EXPECT_EQ(confirm->content, c.report);
    // The screen redraws after every action, the day's events included.
    EXPECT_EQ(refreshInfo, 1);
}

// The prices fit a start of 300: a third, a half, double, five times and ten times. A draw exactly
// on an edge belongs to the higher branch, so 0.0999 still gives 100 while 0.1 gives 150.
INSTANTIATE_TEST_SUITE_P(
    Branches, PriceStoryTest,
    ::testing::Values(
        PriceCase{0.0f, 100, "市场上堆积了大量的<color=red>耳机</color>，商家苦不堪言！"},
        PriceCase{0.0999f, 100, "市场上堆积了大量的<color=red>耳机</color>，商家苦不堪言！"},
        PriceCase{0.1f, 150, "<color=red>耳机</color>大降价，快来选购吧。"},
        PriceCase{0.2f, 150, "<color=red>耳机</color>大降价，快来选购吧。"},
        PriceCase{0.3f, 600, "<color=red>耳机</color>成为流行，人们争相购买。"},
        PriceCase{0.7f, 1500, "市场上的<color=red>耳机</color>供不应求！"},
        PriceCase{0.8f, 1500, "市场上的<color=red>耳机</color>供不应求！"},
        PriceCase{0.9f, 3000, "耳机卖疯了，所有人都想要！"},
        PriceCase{0.95f, 3000, "耳机卖疯了，所有人都想要！"},
        PriceCase{1.0f, 3000, "耳机卖疯了，所有人都想要！"}));

TEST_F(StorySystemTest, APriceOfOneHalvedOrThirdedBecomesZero)
{
    // Integer division drops the fraction: 1 / 3 and 1 / 2 both give 0, so a price may reach zero
    // and is not held at 1.
    for (float v : {0.0f, 0.1f}) {
        traded->Price = 1;
        Day(v, None, None);
        EXPECT_EQ(traded->Price, 0);
        // The report is read before the next round, so that each day starts with no dialog open
        // and an empty queue.
        PressOk();
    }
}

struct HealthCase {
    float v;
    int32_t hp;
    std::string report;
};

void PrintTo(const HealthCase& c, std::ostream* os)
{
    *os << "v " << c.v;
}

class HPStoryTest : public StorySystemTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HPStoryTest, TheBranchCostsHealthAndReports)
{
    const HealthCase& c = GetParam();
    // Only the health story gets a branch value, so the loss of health and the report can come
    // from nothing else.
    Day(None, c.v, None);
    EXPECT_EQ(PlayerData::HP(), c.hp);
    EXPECT_EQ(OpenConfirm()->content, c.report);
    EXPECT_EQ(refreshInfo, 1);
}

// The three branches cost 1, 2 and 5 points from a start of 100. The rows at 0.33 and 0.66 show
// that the next branch has begun there.
INSTANTIATE_TEST_SUITE_P(
    Branches, HPStoryTest,
    ::testing::Values(
        HealthCase{0.0f, 99, "最近没有吃蔬菜，健康下降了<color=red>1</color>点。"},
        HealthCase{0.2f, 99, "最近没有吃蔬菜，健康下降了<color=red>1</color>点。"},
        HealthCase{0.33f, 98, "晚上被狐朋狗友拉去喝酒，健康下降<color=red>2</color>点。"},
        HealthCase{0.66f, 95,
                   "走在街上被人错当成卖假货的，挨了一顿揍，健康下降<color=red>5</color>点。"},
        HealthCase{1.0f, 95,
                   "走在街上被人错当成卖假货的，挨了一顿揍，健康下降<color=red>5</color>点。"}));

// The numbers are the state after the day, not changes. A row that leaves a value alone repeats
// its start: 2000 cash, 5000 debt, and rates of 2 for savings and 10 for the loan.
struct MoneyCase {
    float v;
    int32_t money;
    int32_t debt;
    float moneyRate;
    float debtRate;
    std::string report; // empty: a quiet day
};

void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << "v " << c.v;
}

class MoneyStoryTest : public StorySystemTest, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyStoryTest, TheBranchMovesCashDebtOrARateAndReports)
{
    const MoneyCase& c = GetParam();
    Day(None, None, c.v);
    EXPECT_EQ(PlayerData::Money(), c.money);
    EXPECT_EQ(PlayerData::Debt(), c.debt);
    EXPECT_FLOAT_EQ(PlayerData::MoneyRate(), c.moneyRate);
    EXPECT_FLOAT_EQ(PlayerData::DebtRate(), c.debtRate);
    const auto confirm = OpenConfirm();
    // The money story may happen and still have nothing to tell, in which case no dialog may open.
    if (c.report.empty())
        EXPECT_FALSE(confirm);
    else
        EXPECT_EQ(confirm->content, c.report);
    // A quiet day redraws once as well, just like a day with a report.
    EXPECT_EQ(refreshInfo, 1);
}

// Edges differ on the two sides of the quiet middle. Below it a draw on the edge belongs to the
// higher branch, as 0.05 is already the ambulance; above it the edge stays with the lower one, so
// 0.8 is quiet and 0.80001 finds money, and 0.95 raises the savings rate while 0.95001 lowers the
// loan rate.
INSTANTIATE_TEST_SUITE_P(
    Branches, MoneyStoryTest,
    ::testing::Values(
        MoneyCase{0.0f, 2000, 5000, 2.0f, 10.5f, "银行贷款加息<color=red>0.5%</color>。"},
        MoneyCase{0.025f, 2000, 5000, 1.5f, 10.0f, "银行储蓄降息<color=red>0.5%</color>。"},
        MoneyCase{0.05f, 2000, 5500, 2.0f, 10.0f,
                  "睡在街头被人叫救护车送到医院，账单增加<color=red>500</color>块。"},
        MoneyCase{0.1f, 1980, 5000, 2.0f, 10.0f, "裤子破了，丢了<color=red>20</color>块。"},
        MoneyCase{0.2f, 2000, 5000, 2.0f, 10.0f, ""}, MoneyCase{0.5f, 2000, 5000, 2.0f, 10.0f, ""},
        MoneyCase{0.8f, 2000, 5000, 2.0f, 10.0f, ""},
        MoneyCase{0.80001f, 2050, 5000, 2.0f, 10.0f, "出门捡到<color=red>50</color>块，真幸运。"},
        MoneyCase{0.9f, 2050, 5000, 2.0f, 10.0f, "出门捡到<color=red>50</color>块，真幸运。"},
        MoneyCase{0.95f, 2000, 5000, 2.5f, 10.0f, "银行储蓄加息<color=red>0.5%</color>。"},
        MoneyCase{0.95001f, 2000, 5000, 2.0f, 9.5f, "银行贷款降息<color=red>0.5%</color>。"},
        MoneyCase{1.0f, 2000, 5000, 2.0f, 9.5f, "银行贷款降息<color=red>0.5%</color>。"}));

TEST_F(StorySystemTest, TornTrousersReportWhatWasActuallyLost)
{
    // The usual loss of 20 is capped by the cash at hand: with 7 the report names 7, and with 0 it
    // changes to a sentence without an amount. Cash never goes below zero here.
    for (const auto& [cash, report] : {std::pair{7, "裤子破了，丢了<color=red>7</color>块。"},
                                       {0, "裤子破了，但没有丢钱，真幸运。"}}) {
        PlayerData::Game().Money = cash;
        Day(None, None, 0.15f);
        EXPECT_EQ(PlayerData::Money(), 0);
        EXPECT_EQ(OpenConfirm()->content, report);
        PressOk();
    }
}

// Only the trigger draw is under test; v is that draw and not a branch value.
struct TriggerCase {
    int story; // 0 price, 1 health, 2 money
    float v;
    bool fires;
};

void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << "story " << c.story << " v " << c.v;
}

class TriggerTest : public StorySystemTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, AStoryHappensOnlyStrictlyBelowItsChance)
{
    const TriggerCase c = GetParam();
    for (int story = 0; story < 3; ++story) {
        // The other two stories get one draw above their chances and stay silent, so an open
        // dialog can only come from the story under test. A story that fires needs a second draw
        // for its branch, and for money that can't be 0.5, which is a quiet branch and would look
        // like a story that never happened.
        if (story != c.story)
            Force({0.5f});
        else if (c.fires)
            Force({c.v, c.story == 2 ? 0.9f : 0.5f}); // a money branch with a report
        else
            Force({c.v});
    }
    Fire();
    EXPECT_EQ(OpenConfirm().has_value(), c.fires);
}

// The chances are 1/6, 1/8 and 1/10. 0.16666667f is the float nearest to 1/6 and 0.16666666f the
// float just below it, so the first pair tests neighbouring values.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, TriggerTest,
    ::testing::Values(TriggerCase{0, 0.16666666f, true}, TriggerCase{0, 0.16666667f, false},
                      TriggerCase{1, 0.1249f, true}, TriggerCase{1, 0.125f, false},
                      TriggerCase{2, 0.0999f, true}, TriggerCase{2, 0.1f, false},
                      TriggerCase{2, 1.0f, false}));

TEST_F(StorySystemTest, AllStoriesAtZeroQueueThreeReportsShownOneAfterAnother)
{
    Day(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(traded->Price, 100);
    EXPECT_EQ(PlayerData::HP(), 99);
    EXPECT_FLOAT_EQ(PlayerData::DebtRate(), 10.5f);
    std::vector<std::string> shown;
    // The dialog is fetched anew each round because OK on one report brings up the next; the loop
    // ends once the queue is empty.
    while (const auto confirm = OpenConfirm()) {
        shown.push_back(confirm->content);
        PressOk();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"市场上堆积了大量的<color=red>" + traded->Name +
                                                   "</color>，商家苦不堪言！",
                                               "最近没有吃蔬菜，健康下降了<color=red>1</color>点。",
                                               "银行贷款加息<color=red>0.5%</color>。"}));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(StorySystemTest, ClosingAReportKeepsTheRestForTheNextDayBeforeItsOwn)
{
    Day(0.0f, 0.0f, 0.0f);
    // Closing, unlike OK, does not bring up the next report. The closed one leaves the queue in
    // the frame that follows, which leaves two of the three.
    PressClose();
    Frame();
    EXPECT_EQ(Queued().size(), 2u);
    // The new report joins the end of the queue, so the two left over are shown before it.
    Day(None, None, 0.9f);
    std::vector<std::string> shown;
    while (const auto confirm = OpenConfirm()) {
        shown.push_back(confirm->content);
        PressOk();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"最近没有吃蔬菜，健康下降了<color=red>1</color>点。",
                                               "银行贷款加息<color=red>0.5%</color>。",
                                               "出门捡到<color=red>50</color>块，真幸运。"}));
}

// The game is over with the notice: the day's reports are never shown.
TEST_F(StorySystemTest, TheIllnessNoticeTakesTheDialogAndEndsTheGame)
{
    // With one point left, the mildest health branch, which costs 1, is enough to bring health to
    // 0.
    PlayerData::Game().HP = 1;
    Day(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(PlayerData::HP(), 0);
    EXPECT_TRUE(PlayerData::Over());
    EXPECT_EQ(OpenConfirm()->title, "你病倒了");
    // The open dialog is the notice and not a report, so the story system must not count it as its
    // own.
    EXPECT_FALSE(StorySystem::OnScreen());
    PressOk();
    EXPECT_FALSE(OpenConfirm());
}

TEST_F(StorySystemTest, AQuietDayOpensNothing)
{
    Day(None, None, None);
    EXPECT_FALSE(OpenConfirm());
    EXPECT_TRUE(Queued().empty());
}

// Each report carries its data beside its sentence, in step through the queue; a continued
// game's reports, kept as sentences, are known again as the reports they were.
TEST_F(StorySystemTest, EachShownReportCarriesItsOwnData)
{
    // The draws pick the shortage, the beating and the ambulance, three reports of different
    // kinds, so data out of step with its sentence would show up as a wrong order.
    Day(0.8f, 0.7f, 0.06f);
    std::vector<Model::ReportKind> kinds;
    while (OpenConfirm()) {
        const std::optional<Model::Report> report = StorySystem::OnScreen();
        ASSERT_TRUE(report);
        kinds.push_back(report->KindOf());
        PressOk();
    }
    EXPECT_EQ(kinds, (std::vector<Model::ReportKind>{Model::ReportKind::PRICE_SHORTAGE,
                                                     Model::ReportKind::HP_BEATEN,
                                                     Model::ReportKind::AMBULANCE}));
    SavedGame saved;
    // A save holds only title and text. The sentences cover an amount, the name of a good and a
    // text that matches no known report.
    for (const std::string& content :
         {std::string("裤子破了，丢了<color=red>7</color>块。"),
          "市场上的<color=red>" + traded->Name + "</color>供不应求！", std::string("一句别的话")})
        saved.Reports->push_back(std::make_shared<SavedReport>(SavedReport{"事件", content}));
    *PlayerData::Game().Reports =
        *GameInProgress::FromSaved(saved, {{traded->Id, traded->Name}})->Reports;
    std::vector<Model::Report> continued;
    // Replacing the queue opens nothing by itself, so ShowNext starts the display and each OK then
    // moves it on.
    for (StorySystem::ShowNext(); OpenConfirm(); PressOk())
        continued.push_back(*StorySystem::OnScreen());
    ASSERT_EQ(continued.size(), 3u);
    // The 7 is recovered from the sentence, and below the good's id is found through the id and
    // name pair given to FromSaved.
    EXPECT_EQ(continued[0], Model::Report::Of(Model::ReportKind::TORN_TROUSERS, 0, 7));
    EXPECT_EQ(continued[1], Model::Report::Of(Model::ReportKind::PRICE_SHORTAGE, traded->Id, 0));
    // An unknown sentence is kept as plain text and not dropped.
    EXPECT_EQ(continued[2].KindOf(), Model::ReportKind::TEXT);
}

} // namespace
