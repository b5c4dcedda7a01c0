/*
 * Clicks a help button built from a small test prefab and checks that a known id opens the confirm
 * dialog with its help text, while an unknown one opens nothing.
 */
#include "unit/System/UISystem/UIGameFixture.h"

#include "UI/Common/HelpButton.h"
#include "UI/Common/PanelConfirm.h"

#include "engine/ui/Text.h"

namespace {

class HelpButtonTest : public UIGameFixture {
protected:
    // A help button with `helpId` on the static layer, started.
    void AddHelpButton(int helpId)
    {
        // The id is spliced into the XML as the helpId attribute. The 80 by 80 size gives the
        // button an area for the click at its centre to hit.
        WritePrefab("UIPrefabs/Test/Help",
                    R"(<Object name="Help"><RectTransform sizeDelta="80,80"/><Image/><Button/>
                       <HelpButton helpId=")" +
                        std::to_string(helpId) + R"("/></Object>)");
        ASSERT_NE(Loader::Load("UIPrefabs/Test/Help", &Layer(UILayer::STATIC)), nullptr);
        Frame();
    }

    UIPanel* Confirm() { return UISystem::GetOpenPanel("UIPrefabs/Common/PanelConfirm"); }
};

TEST_F(HelpButtonTest, AClickShowsThePopupInTheConfirmDialog)
{
    AddHelpButton(1);
    Click(Layer(UILayer::STATIC), "Help");
    ASSERT_NE(Confirm(), nullptr);
    Frame();
    EXPECT_EQ(
        Util::FindName(&Confirm()->Object(), "TitleText")->GetComponent<engine::Text>()->GetText(),
        "怎么玩");
    // Help is only something to read, so no cancel button is offered beside OK.
    EXPECT_FALSE(Util::FindName(&Confirm()->Object(), "CancelButton")->ActiveSelf());
}

TEST_F(HelpButtonTest, AnUnknownIdDoesNothing)
{
    AddHelpButton(987654);
    Click(Layer(UILayer::STATIC), "Help");
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_TRUE(logs.empty());
}

} // namespace
