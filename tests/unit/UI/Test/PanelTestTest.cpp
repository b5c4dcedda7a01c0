/*
 * Drives the developer's shortcut panel over a running game, by clicks and by number keys, and
 * checks the effect on the model, the leaderboard and the main screen's texts. The set-up leaves a
 * new game on day 1 with its reports closed and the panel open. Shortcuts act within the press
 * itself, so the tests check results without running a frame.
 */
#include "UI/Test/PanelTest.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/PlayerData.h"
#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"
#include "unit/UI/ScreenFixture.h"

namespace {

class PanelTestTest : public ScreenFixture {
protected:
    // The order matters: the game must be running before its reports can be closed, and the
    // shortcut panel opens last, with a frame of its own to create its entries.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        PlayNewGame();
        DismissConfirms();
        Util::OpenUI<PanelTest>();
        Frame();
        ASSERT_NE(Open<PanelTest>(), nullptr);
    }

    // Looks the entries up anew on each call, in the order the tests index them: entry n of the
    // captions is element n - 1. The panel must be open.
    std::vector<engine::Button*> Buttons()
    {
        std::vector<engine::Button*> buttons;
        Util::FindName(&Open<PanelTest>()->Object(), "Content")->GetComponentsInChildren(buttons);
        return buttons;
    }

    static std::string Caption(engine::Button* button)
    {
        return button->Object().GetComponentInChildren<engine::TextBase>()->GetText();
    }
};

TEST_F(PanelTestTest, CreatesTheFourShortcutsInOrder)
{
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(Caption(buttons[0]), "1.加现金100000");
    EXPECT_EQ(Caption(buttons[1]), "2.测试排行榜");
    EXPECT_EQ(Caption(buttons[2]), "3.清空排行榜");
    EXPECT_EQ(Caption(buttons[3]), "4.快进到最后一天");
}

// Each entry answers the key of its number, as a click on it would; a number with no
// entry does nothing.
TEST_F(PanelTestTest, NumberKeysPressTheirEntries)
{
    const int32_t before = PlayerData::Money();
    // The release follows each press, so no key is still held when the next one goes down.
    const auto key = [this](engine::Key k) {
        eng->Dispatch(engine::KeyDownEvent{k});
        eng->Dispatch(engine::KeyUpEvent{k});
    };
    key(engine::Key::Digit1);
    EXPECT_EQ(PlayerData::Money(), before + 100000);
    key(engine::Key::Digit9);
    key(engine::Key::Digit4);
    EXPECT_EQ(PlayerData::Day(), PlayerData::DayMax());
    // The same sum as before the last two keys: 9 had no entry to press, and the jump to the last
    // day brought no interest.
    EXPECT_EQ(PlayerData::Money(), before + 100000);
    EXPECT_NE(Open<PanelTest>(), nullptr);
}

TEST_F(PanelTestTest, CashTwiceAddsTwoHundredThousandAndShowsAtOnce)
{
    const int32_t before = PlayerData::Money();
    Buttons()[0]->Press();
    Buttons()[0]->Press();
    EXPECT_EQ(PlayerData::Money(), before + 200000);
    EXPECT_EQ(TextOf<PanelMain>("Cash_Text"), std::to_string(before + 200000));
}

TEST_F(PanelTestTest, ClearingTheLeaderboardDoesNotAsk)
{
    // Gives the board an entry, so that finding it empty afterwards proves the clearing.
    ActorSystem::Save(std::make_shared<Actor>());
    Buttons()[2]->Press();
    EXPECT_TRUE(ActorSystem::GetRank(10).empty());
    EXPECT_FALSE(OpenConfirm());
}

TEST_F(PanelTestTest, TheLastDayJumpMakesTheNextStepEndTheGame)
{
    Buttons()[3]->Press();
    EXPECT_EQ(TextOf<PanelMain>("Day_Text"), "第40/40天");
    // The day stays at 40 instead of becoming 41; the step opens the final screen.
    Player::NextDay();
    EXPECT_EQ(PlayerData::Day(), 40);
    EXPECT_NE(Open<PanelOver>(), nullptr);
}

TEST_F(PanelTestTest, StaysOpenAfterAShortcutAndClosesWithItsButton)
{
    Buttons()[1]->Press();
    EXPECT_NE(Open<PanelTest>(), nullptr);
    Press<PanelTest>("CloseButton");
    EXPECT_EQ(Open<PanelTest>(), nullptr);
}

} // namespace
