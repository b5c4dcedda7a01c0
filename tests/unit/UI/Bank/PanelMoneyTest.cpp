/*
 * Drives the bank panel as a player would, from the main screen's button to OK, Cancel or Close.
 * OpenBank sets cash and debt, then the tests read or change the slider and the number field,
 * which follow each other. Paying takes the same amount from both cash and debt, and the main
 * screen shows the new debt.
 */
#include "UI/Bank/PanelMoney.h"

#include "System/Journal/Journal.h"
#include "System/PlayerData.h"
#include "UI/Main/PanelMain.h"
#include "unit/UI/ScreenFixture.h"

namespace {

class PanelMoneyTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        // A new game starts with a report dialog over the main screen; it must go before the bank
        // button is pressed.
        DismissConfirms();
    }

    // Cash and debt are set before the button is pressed, because the panel takes its starting
    // amount and limit from them.
    void OpenBank(int32_t money, int32_t debt)
    {
        PlayerData::Game().Money = money;
        PlayerData::Game().Debt = debt;
        Press<PanelMain>("Bank_Button");
        Frame();
        ASSERT_NE(Open<PanelMoney>(), nullptr);
    }

    engine::Slider* Slider() { return Widget<engine::Slider, PanelMoney>("Num_Slider"); }
};

TEST_F(PanelMoneyTest, OpensAtTheSmallerOfCashAndDebt)
{
    OpenBank(800, 5000);
    EXPECT_EQ(Slider()->Value(), 800);
    EXPECT_EQ(TextOf<PanelMoney>("Num_Input"), "800");
    Press<PanelMoney>("CancelButton");
    Frame();
    // With 9000 in cash and 5000 owed, the debt is the limit; in the first case it was the 800 in
    // cash.
    OpenBank(9000, 5000);
    EXPECT_EQ(Slider()->MaxValue(), 5000);
    EXPECT_EQ(TextOf<PanelMoney>("Num_Input"), "5000");
}

TEST_F(PanelMoneyTest, OkPaysTheChosenAmountAndRedrawsTheStatus)
{
    OpenBank(3000, 5000);
    Widget<engine::InputField, PanelMoney>("Num_Input")->SetText("1200");
    Press<PanelMoney>("OKButton");
    EXPECT_EQ(Open<PanelMoney>(), nullptr);
    // 3000 − 1200 leaves 1800 in cash, and 5000 − 1200 leaves 3800 owed.
    EXPECT_EQ(PlayerData::Money(), 1800);
    EXPECT_EQ(PlayerData::Debt(), 3800);
    EXPECT_EQ(TextOf<PanelMain>("Debt_Text"), "3800");
}

// An emptied field is 0: OK pays nothing and writes no journal line.
TEST_F(PanelMoneyTest, AnEmptiedFieldPaysNothing)
{
    OpenBank(3000, 5000);
    const size_t journal = Journal::Entries().size();
    auto* input = Widget<engine::InputField, PanelMoney>("Num_Input");
    // A number goes in first, so that emptying the field has to bring the slider back to 0.
    input->SetText("1200");
    input->SetText("");
    EXPECT_EQ(input->GetText(), "");
    EXPECT_EQ(Slider()->Value(), 0);
    Press<PanelMoney>("OKButton");
    Frame();
    EXPECT_EQ(Open<PanelMoney>(), nullptr);
    EXPECT_EQ(PlayerData::Money(), 3000);
    EXPECT_EQ(PlayerData::Debt(), 5000);
    EXPECT_EQ(Journal::Entries().size(), journal);
}

TEST_F(PanelMoneyTest, CloseAndCancelPayNothing)
{
    // Each way out must really close the panel, as the next pass opens it again from the main
    // screen.
    for (const char* dismiss : {"CloseButton", "CancelButton"}) {
        OpenBank(3000, 5000);
        Press<PanelMoney>(dismiss);
        Frame();
        EXPECT_EQ(Open<PanelMoney>(), nullptr);
    }
    EXPECT_EQ(PlayerData::Money(), 3000);
    EXPECT_EQ(PlayerData::Debt(), 5000);
}

} // namespace
