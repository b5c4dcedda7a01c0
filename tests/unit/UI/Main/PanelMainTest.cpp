/*
 * Starts a new game with its opening dialogs answered, then plays the main panel through its
 * buttons, rows and station toggles. Tests set up a situation by writing straight into PlayerData
 * and ItemSystem, tell the panel to refresh where its display must follow, and run a frame before
 * they read or press the rebuilt rows. Results are read back from the panel's texts, from the
 * arguments a newly opened dialog received, or from the player state. Stories can raise dialogs on
 * a new day, so tests that change station dismiss them before checking.
 */
#include "UI/Main/PanelMain.h"

#include "System/ItemSystem/ItemSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "UI/Over/PanelOver.h"
#include "UI/Trade/PanelTrade.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"

#include "engine/ui/Toggle.h"

#include <ostream>

namespace {

class PanelMainTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        DismissConfirms();
    }

    // Looks the list up again on each call and dereferences the open panel, so the main panel must
    // be open.
    engine::GameObject* Rows(const std::string& list)
    {
        return Util::FindName(&Open<PanelMain>()->Object(), list);
    }

    // Today's market made known: every good traded, at `price`, so rows are predictable.
    void SetMarket(int32_t price)
    {
        for (const auto& item : ItemSystem::Items()) {
            item->Sellable = true;
            item->Price = price;
        }
        // The loop above edits the goods behind the panel's back; this makes the rows follow.
        // Callers run a frame before they count or press rows.
        Open<PanelMain>()->RefreshGood();
    }

    void PressRow(const std::string& list, int index)
    {
        engine::GameObject* rows = Rows(list);
        // A fatal assertion returns from this helper only, so the calling test still runs on to
        // its own checks.
        ASSERT_LT(index, rows->ChildCount());
        rows->GetChild(index)->GetComponent<engine::Button>()->Press();
    }

    std::vector<engine::Toggle*> Stations()
    {
        // The toggles come in the order the search meets them under StationList; a new game has
        // index 0 switched on.
        std::vector<engine::Toggle*> toggles;
        Util::FindName(&Open<PanelMain>()->Object(), "StationList")
            ->GetComponentsInChildren(toggles);
        return toggles;
    }

    // No shortcut lowers health: at 1 the game travels on (reports answered) until a day's
    // event makes the player ill. However the notice is closed, the game is over and the
    // game-over screen follows; play never goes on at 0 health.
    void CloseTheIllnessNotice(const char* button)
    {
        PlayerData::Game().HP = 1;
        // Moves the last day far beyond the usual 40, so that the game ends by illness and not
        // because the days ran out.
        PlayerData::Game().DayMax = 5000;
        // Each pass either answers one open dialog or starts one day. Over is tested before the
        // next press, so the notice that comes with the end is still open for the checks below.
        // The step limit keeps a game that never ends from hanging the test.
        for (int step = 0; step < 5000 && !PlayerData::Over(); ++step) {
            if (Open<PanelConfirm>())
                Press<PanelConfirm>("OKButton");
            else
                Player::NextDay();
            Frame();
        }
        ASSERT_TRUE(PlayerData::Over());
        const UIPanel* notice = Open<PanelConfirm>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(std::any_cast<std::string>(notice->Args().at(0)), "你病倒了");
        EXPECT_EQ(std::any_cast<std::string>(notice->Args().at(1)),
                  "身体是革命的本钱，养好病再去赚钱。");
        // Tells an end by illness from an end by the calendar, which could leave health above
        // zero.
        EXPECT_LE(PlayerData::HP(), 0);
        Press<PanelConfirm>(button);
        Frame();
        Frame();
        EXPECT_EQ(Open<PanelMain>(), nullptr);
        EXPECT_NE(Open<PanelOver>(), nullptr);
    }
};

TEST_F(PanelMainTest, AFreshGameShowsDayOneWithTheStartValuesAndAnUnlimitedMarket)
{
    EXPECT_EQ(TextOf<PanelMain>("Day_Text"), "第1/40天");
    EXPECT_EQ(TextOf<PanelMain>("HP_Text"), std::to_string(PlayerData::HP()));
    EXPECT_EQ(TextOf<PanelMain>("Cash_Text"), std::to_string(PlayerData::Money()));
    EXPECT_EQ(TextOf<PanelMain>("Debt_Text"), std::to_string(PlayerData::Debt()));
    EXPECT_EQ(TextOf<PanelMain>("Cargo_Text"), "0/100");
    // Whole numbers are chosen to show that the rates keep one decimal: 2 must read 2.0%, not 2%.
    PlayerData::Game().MoneyRate = 2.0f;
    PlayerData::Game().DebtRate = 10.0f;
    Open<PanelMain>()->RefreshInfo();
    EXPECT_EQ(TextOf<PanelMain>("CashRate_Text"), "2.0%");
    EXPECT_EQ(TextOf<PanelMain>("DebtRate_Text"), "10.0%");

    Frame();
    const auto sellable = ItemSystem::GetSellableItem();
    engine::GameObject* market = Rows("MarketContent");
    // Rows and sellable goods are compared by index, so the order has to match as well as the
    // number.
    ASSERT_EQ(market->ChildCount(), static_cast<int>(sellable.size()));
    for (int i = 0; i < market->ChildCount(); ++i) {
        engine::GameObject* row = market->GetChild(i);
        EXPECT_EQ(Util::FindName(row, "Name_Text")->GetComponent<engine::TextBase>()->GetText(),
                  sellable[static_cast<size_t>(i)]->Name);
        EXPECT_EQ(Util::FindName(row, "Num_Text")->GetComponent<engine::TextBase>()->GetText(),
                  "∞");
    }
    EXPECT_EQ(Rows("CargoContent")->ChildCount(), 0);
}

TEST_F(PanelMainTest, CargoRowsShowTheCostAndTheHeldQuantity)
{
    SetMarket(40);
    Frame();
    // The cost of 33 differs from the market price of 40, so a row that showed today's price would
    // fail. Only this good is held, hence the single cargo row.
    ItemSystem::Items()[0]->Cost = 33;
    ItemSystem::Items()[0]->Num = 7;
    Open<PanelMain>()->RefreshGood();
    Frame();
    engine::GameObject* cargo = Rows("CargoContent");
    ASSERT_EQ(cargo->ChildCount(), 1);
    EXPECT_EQ(Util::FindName(cargo->GetChild(0), "Price_Text")
                  ->GetComponent<engine::TextBase>()
                  ->GetText(),
              "33");
    EXPECT_EQ(
        Util::FindName(cargo->GetChild(0), "Num_Text")->GetComponent<engine::TextBase>()->GetText(),
        "7");
}

// One press on a market row: the state before it and the answer expected. When refusal is set, max
// is not compared.
struct PurchaseCase {
    int32_t money;
    int32_t price;
    int32_t held;
    const char* refusal; // none: the trade dialog opens with `max`
    int32_t max;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os)
{
    *os << "money " << c.money << ", price " << c.price << ", held " << c.held;
}

class PanelMainPurchaseTest : public PanelMainTest,
                              public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PanelMainPurchaseTest, AMarketRowOpensThePurchaseOrSaysWhyNot)
{
    const PurchaseCase& c = GetParam();
    SetMarket(c.price);
    Frame();
    // Money and load change after the rows were built and without a refresh, so the expected
    // answer depends on the press reading the current state.
    PlayerData::Game().Money = c.money;
    ItemSystem::Items().back()->Num = c.held;
    PressRow("MarketContent", 0);
    if (c.refusal) {
        ASSERT_TRUE(OpenConfirm());
        EXPECT_EQ(OpenConfirm()->title, "市场");
        EXPECT_EQ(OpenConfirm()->content, c.refusal);
        EXPECT_FALSE(OpenConfirm()->hasCancel);
        EXPECT_EQ(Open<PanelTrade>(), nullptr);
        // A refused purchase opens no trade dialog, so there are no arguments to check.
        return;
    }
    ASSERT_NE(Open<PanelTrade>(), nullptr);
    const Args& args = Open<PanelTrade>()->Args();
    // The first argument is true for a purchase and false for a sale; the third is the largest
    // quantity on offer.
    EXPECT_TRUE(std::any_cast<bool>(args.at(0)));
    EXPECT_EQ(std::any_cast<int32_t>(args.at(2)), c.max);
}

// The largest quantity is the smaller of what the money buys and what the load of 100 still has
// room for. With 1000 in cash, 90 held and a price of 30, money buys 33 but room allows 10; at
// 300, money buys only 3. The first two cases sit on either side of affording one piece, and the
// last has no room left.
INSTANTIATE_TEST_SUITE_P(Market, PanelMainPurchaseTest,
                         ::testing::Values(PurchaseCase{29, 30, 0, "买不起别瞎看！", 0},
                                           PurchaseCase{30, 30, 0, nullptr, 1},
                                           PurchaseCase{1000, 30, 90, nullptr, 10},
                                           PurchaseCase{1000, 300, 90, nullptr, 3},
                                           PurchaseCase{1000, 30, 100, "你手都拿不下了！", 0}));

TEST_F(PanelMainTest, AGoodNotTradedHereTodayCannotBeSold)
{
    SetMarket(50);
    ItemSystem::Items()[2]->Num = 4;
    ItemSystem::Items()[2]->Cost = 20;
    ItemSystem::Items()[2]->Sellable = false;
    Open<PanelMain>()->RefreshGood();
    Frame();
    PressRow("CargoContent", 0);
    ASSERT_TRUE(OpenConfirm());
    EXPECT_EQ(OpenConfirm()->content, "今天这里不收这个！");
    DismissConfirms();

    // No refresh follows, so the same row must now open the sale: whether a good is taken is
    // decided at the press, not when the row was built.
    ItemSystem::Items()[2]->Sellable = true;
    PressRow("CargoContent", 0);
    ASSERT_NE(Open<PanelTrade>(), nullptr);
    const Args& args = Open<PanelTrade>()->Args();
    EXPECT_FALSE(std::any_cast<bool>(args.at(0)));
    EXPECT_EQ(std::any_cast<std::shared_ptr<Item>>(args.at(1)), ItemSystem::Items()[2]);
    EXPECT_EQ(std::any_cast<int32_t>(args.at(2)), 4);
}

TEST_F(PanelMainTest, LeavingAStationIsOneDaySwitchingOneOnAloneIsNone)
{
    std::vector<engine::Toggle*> stations = Stations();
    ASSERT_GE(stations.size(), 6u);
    EXPECT_TRUE(stations[0]->IsOn());
    // Switching this one on also switches station 0 off. Two toggles change, yet the day may
    // advance only once.
    stations[1]->SetIsOn(true);
    DismissConfirms();
    EXPECT_EQ(PlayerData::Day(), 2);
    EXPECT_EQ(TextOf<PanelMain>("Day_Text"), "第2/40天");
    EXPECT_FALSE(stations[0]->IsOn());

    stations[2]->SetIsOn(true);
    DismissConfirms();
    EXPECT_EQ(PlayerData::Day(), 3);

    // Clears the selection silently, so no station is left when the next one goes on. The day
    // therefore stays at 3, which ties its advance to the station switched off.
    for (engine::Toggle* station : stations)
        station->SetIsOnWithoutNotify(false);
    stations[3]->SetIsOn(true);
    EXPECT_EQ(PlayerData::Day(), 3);
}

// A new day's number fades in, never from nothing; a refresh within the day leaves it be.
TEST_F(PanelMainTest, TheDayNumberFadesInOnANewDay)
{
    const auto alpha = [] {
        return engine::OpacityGroup::EffectiveAlpha(
            *Util::FindName(&Open<PanelMain>()->Object(), "Day_Text"));
    };
    // Lets a fade still running from the start of the game finish, so the drop measured below
    // belongs to the new day.
    Wait(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Stations()[1]->SetIsOn(true);
    DismissConfirms();
    Frame();
    // One frame into the new day the number must already be visible but still well short of full
    // opacity.
    EXPECT_GT(alpha(), 0);
    EXPECT_LT(alpha(), 0.6f);
    Wait(1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Open<PanelMain>()->RefreshInfo();
    Frame();
    EXPECT_FLOAT_EQ(alpha(), 1);
}

// A list scrolled down stays where it is through a trade, and starts at the top the next
// day, when it holds another market.
TEST_F(PanelMainTest, TheMarketStartsAtTheTopEachDay)
{
    SetMarket(10);
    Frame();
    eng->Service<engine::EventSystem>().Layout();
    auto* scroll = Util::FindName(&Open<PanelMain>()->Object(), "MarketScroll")
                       ->GetComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // If the goods all fitted, the offset could not leave zero and the check for a return to the
    // top would prove nothing.
    ASSERT_GT(scroll->MaxOffset(), 0) << ItemSystem::Items().size() << " goods fit the list";
    scroll->SetOffset(scroll->MaxOffset());
    // Stands for the refresh within a day, which must keep the offset; the station change after it
    // must reset it.
    Open<PanelMain>()->RefreshInfo();
    EXPECT_GT(scroll->Offset(), 0);
    Stations()[1]->SetIsOn(true);
    DismissConfirms();
    Frame();
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
}

TEST_F(PanelMainTest, ConfirmingTheIllnessNoticeEndsTheGame)
{
    CloseTheIllnessNotice("OKButton");
}

TEST_F(PanelMainTest, ClosingTheIllnessNoticeEndsTheGameToo)
{
    CloseTheIllnessNotice("CloseButton");
}

TEST_F(PanelMainTest, TheTestButtonIsHiddenWhileTheDeveloperSwitchIsOff)
{
    // The button still exists in the panel and is found by name; only its active flag is off.
    EXPECT_FALSE(Util::FindName(&Open<PanelMain>()->Object(), "TestButton")->ActiveSelf());
}

} // namespace
