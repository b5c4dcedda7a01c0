/*
 * Opens the trade dialog on one good and checks how the slider, the input field and the OK button
 * agree on a quantity, and what a trade does to money, stock, sound, reputation and journal. The
 * slider and the field write each other, with the number passed at opening as the upper limit. OK
 * trades the quantity they show and closes the dialog; zero or a dismissal closes it with nothing
 * traded. Each test starts from day 1 of a new game with the good's price set to 50.
 */
#include "UI/Trade/PanelTrade.h"

#include "Define/ClipPaths.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/Journal/Journal.h"
#include "System/PlayerData.h"
#include "UI/Main/PanelMain.h"
#include "unit/UI/ScreenFixture.h"

namespace {

class PanelTradeTest : public ScreenFixture {
protected:
    // Price and Sellable are set after the first day has begun, so the day's own prices can't
    // overwrite them and the sums below can count on 50 apiece.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        DismissConfirms();
        item = ItemSystem::Items()[0];
        item->Price = 50;
        item->Sellable = true;
    }

    // `num` is the most that can be traded, and the dialog opens with the slider there. The frame
    // lets the panel start before a test touches its widgets.
    void OpenTrade(bool isBuy, int32_t num)
    {
        Util::OpenPanelTrade(isBuy, item, num);
        Frame();
        ASSERT_NE(Open<PanelTrade>(), nullptr);
    }

    // Looked up on every call, so a dialog opened later in the same test is found too; null while
    // none is open.
    engine::Slider* Slider() { return Widget<engine::Slider, PanelTrade>("Num_Slider"); }
    engine::InputField* Input() { return Widget<engine::InputField, PanelTrade>("Num_Input"); }

    // Shared with the item list, so changes made here reach the dialog and its trades show up
    // here.
    std::shared_ptr<Item> item;
};

TEST_F(PanelTradeTest, OpensAtTheMaximumWithTheTitleAndTheGood)
{
    OpenTrade(true, 12);
    EXPECT_EQ(TextOf<PanelTrade>("TitleText"), "购买");
    EXPECT_EQ(TextOf<PanelTrade>("Name_Text"), item->Name);
    EXPECT_EQ(Slider()->MaxValue(), 12);
    EXPECT_EQ(Slider()->Value(), 12);
    EXPECT_EQ(Input()->GetText(), "12");
}

// `slider` and `shown` are what the two widgets hold after `typed` is entered in a dialog that
// allows 0 to 10.
struct TypedCase {
    const char* typed;
    float slider;
    const char* shown;
};

// Readable failure lines instead of the parameter's raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class PanelTradeTypingTest : public PanelTradeTest,
                             public ::testing::WithParamInterface<TypedCase> {};

TEST_P(PanelTradeTypingTest, TypedNumbersArePulledIntoRangeAndOtherTextIsIgnored)
{
    const TypedCase& c = GetParam();
    OpenTrade(true, 10);
    // No case expects 4, so text that left the slider untouched would fail.
    Slider()->SetValue(4);
    Input()->SetText(c.typed);
    EXPECT_EQ(Slider()->Value(), c.slider);
    EXPECT_EQ(Input()->GetText(), c.shown);
}

// Numbers past either end are pulled back and the field is rewritten: 15 gives 10, -3 gives 0. The
// ten-digit ones lie outside the int32_t range and must still land on the nearer end. An empty
// field and a lone minus hold no number: the slider goes to 0 while the text stays as typed.
INSTANTIATE_TEST_SUITE_P(Input, PanelTradeTypingTest,
                         ::testing::Values(TypedCase{"15", 10, "10"}, TypedCase{"-3", 0, "0"},
                                           TypedCase{"7", 7, "7"}, TypedCase{"", 0, ""},
                                           TypedCase{"-", 0, "-"},
                                           TypedCase{"9999999999", 10, "10"},
                                           TypedCase{"-9999999999", 0, "0"}));

TEST_F(PanelTradeTest, TheSliderWritesTheField)
{
    OpenTrade(true, 10);
    Slider()->SetValue(6);
    EXPECT_EQ(Input()->GetText(), "6");
}

TEST_F(PanelTradeTest, OkBuysTheSliderQuantityAndClosesFirst)
{
    PlayerData::Game().Money = 1000;
    OpenTrade(true, 10);
    Slider()->SetValue(3);
    Press<PanelTrade>("OKButton");
    EXPECT_EQ(Open<PanelTrade>(), nullptr);
    EXPECT_EQ(item->Num, 3);
    // 1000 - 3 * 50. No frame has run since the press, so the closing and the trade both happen
    // within it.
    EXPECT_EQ(PlayerData::Money(), 850);
}

// What the field shows is what OK trades: emptied, it is 0 in the preview and in the trade.
TEST_F(PanelTradeTest, AnEmptiedFieldTradesNothing)
{
    PlayerData::Game().Money = 1000;
    for (const bool isBuy : {true, false}) {
        // Sets the stock to 5 at a total cost of 250 for both passes, so selling has something to
        // sell.
        item->Hold(5, 250);
        OpenTrade(isBuy, 5);
        // A quantity is entered first, so that a 3 left behind by the emptied field would show as
        // ¥150 and be traded.
        Input()->SetText("3");
        Input()->SetText("");
        EXPECT_EQ(Input()->GetText(), "") << isBuy;
        EXPECT_EQ(TextOf<PanelTrade>("Total_Text"), "¥0") << isBuy;
        Press<PanelTrade>("OKButton");
        Frame();
        EXPECT_EQ(Open<PanelTrade>(), nullptr) << isBuy;
        EXPECT_EQ(item->Num, 5) << isBuy;
        EXPECT_EQ(PlayerData::Money(), 1000) << isBuy;
    }
}

TEST_F(PanelTradeTest, OkSellsByPassingMinusTheQuantity)
{
    item->Hold(5, 250);
    PlayerData::Game().Money = 0;
    OpenTrade(false, 5);
    EXPECT_EQ(TextOf<PanelTrade>("TitleText"), "出售");
    Slider()->SetValue(2);
    Press<PanelTrade>("OKButton");
    EXPECT_EQ(item->Num, 3);
    // Two sold at 50 each, on top of nothing.
    EXPECT_EQ(PlayerData::Money(), 100);
}

// Money changing hands rings the coin; a trade of nothing, or no trade, does not.
TEST_F(PanelTradeTest, ATradeRingsTheCoin)
{
    const std::string coin = std::string(ClipPaths::GachaOK);
    PlayerData::Game().Money = 1000;
    for (const auto& [quantity, rings] : {std::pair{3.0f, true}, std::pair{0.0f, false}}) {
        OpenTrade(true, 10);
        Slider()->SetValue(quantity);
        // Throws away the sounds of opening the dialog and moving the slider, so the next call
        // returns those of the OK press.
        TakeSounds();
        Press<PanelTrade>("OKButton");
        EXPECT_EQ(Has(TakeSounds(), coin), rings) << quantity;
        Frame();
    }
    OpenTrade(true, 10);
    TakeSounds();
    Press<PanelTrade>("CancelButton");
    EXPECT_FALSE(Has(TakeSounds(), coin));
}

// `reputationLost` and `journalLines` are differences from the values read before the dialog
// opens, so a case does not depend on what the new game began with.
struct ZeroCase {
    const char* name;
    bool isBuy;
    bool isIllegal;
    int32_t reputationLost;
    std::size_t journalLines;
};

void PrintTo(const ZeroCase& c, std::ostream* os)
{
    *os << c.name;
}

class PanelTradeZeroTest : public PanelTradeTest, public ::testing::WithParamInterface<ZeroCase> {};

// Buying or selling nothing is no trade at all, contraband included.
TEST_P(PanelTradeZeroTest, OkWithTheSliderAtZero)
{
    const ZeroCase& c = GetParam();
    item->IsIllegal = c.isIllegal;
    // Four held for 200 in total make a Cost of 50 apiece, which the empty trade must leave as it
    // is.
    item->Hold(4, 200);
    PlayerData::Game().Money = 1000;
    const int32_t reputation = PlayerData::Reputation();
    const std::size_t journal = Journal::Entries().size();
    OpenTrade(c.isBuy, 4);
    Slider()->SetValue(0);
    Press<PanelTrade>("OKButton");
    Frame();
    EXPECT_EQ(Open<PanelTrade>(), nullptr);
    EXPECT_EQ(PlayerData::Reputation(), reputation - c.reputationLost);
    EXPECT_EQ(PlayerData::Money(), 1000);
    EXPECT_EQ(item->Num, 4);
    EXPECT_EQ(item->Cost, 50);
    EXPECT_EQ(Journal::Entries().size(), journal + c.journalLines);
}

// Both directions with legal goods and contraband, all expecting no loss and no journal line. The
// names become part of the test names.
INSTANTIATE_TEST_SUITE_P(Trade, PanelTradeZeroTest,
                         ::testing::Values(ZeroCase{"buyLegal", true, false, 0, 0},
                                           ZeroCase{"buyContraband", true, true, 0, 0},
                                           ZeroCase{"sellLegal", false, false, 0, 0},
                                           ZeroCase{"sellContraband", false, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTradeTest, CloseAndCancelTradeNothing)
{
    for (const char* dismiss : {"CloseButton", "CancelButton"}) {
        OpenTrade(true, 10);
        Press<PanelTrade>(dismiss);
        EXPECT_EQ(Open<PanelTrade>(), nullptr) << dismiss;
        Frame();
    }
    EXPECT_EQ(item->Num, 0);
}

// A string stands where the good belongs. The dialog still opens, but OK gets no listener, so
// there is no trade to start; cancelling works as usual.
TEST_F(PanelTradeTest, BadArgumentsLeaveTheResourceTextsAndOnlyDismissalWorks)
{
    Util::OpenUI<PanelTrade>(Args{true, std::string("not a good"), 3});
    Frame();
    ASSERT_NE(Open<PanelTrade>(), nullptr);
    EXPECT_EQ(TextOf<PanelTrade>("TitleText"), "购买");
    engine::Button* ok = Widget<engine::Button, PanelTrade>("OKButton");
    EXPECT_EQ(ok->OnClick().ListenerCount(), 0);
    Press<PanelTrade>("CancelButton");
    EXPECT_EQ(Open<PanelTrade>(), nullptr);
}

TEST_F(PanelTradeTest, ASecondTradeDialogDoesNotOpen)
{
    OpenTrade(true, 10);
    PanelTrade* first = Open<PanelTrade>();
    Util::OpenPanelTrade(false, item, 1);
    EXPECT_EQ(Open<PanelTrade>(), first);
    // Still the 10 of the first dialog rather than the 1 of the refused one: the second request
    // neither replaced the panel nor changed its arguments.
    EXPECT_EQ(std::any_cast<int32_t>(first->Args().at(2)), 10);
}

} // namespace
