/*
 * Checks how toggles in one group keep a single one switched on, and what they announce while
 * doing so. SetUp builds three toggles, with A on, and records each change as a name followed by
 * plus or minus, so the tests can check the order across toggles. Switching is done by clicks and
 * from code, with and without announcements.
 */
#include "UIFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

namespace {

class ToggleTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The toggles refer to their group by the id g, and B names CheckB as its checkmark
        // through its id. A and C have no checkmark.
        Build(R"(<Object name="Stations" id="g"><ToggleGroup/>
          <Object name="A"><RectTransform anchoredPosition="-200,0"/><Toggle isOn="true" group="g"/></Object>
          <Object name="B"><RectTransform anchoredPosition="0,0"/><Toggle group="g" checkmark="checkB"/>
            <Object name="CheckB" id="checkB"/></Object>
          <Object name="C"><RectTransform anchoredPosition="200,0"/><Toggle group="g"/></Object>
        </Object>)");
        for (const char* name : {"A", "B", "C"}) {
            engine::Toggle* t = Find(name).GetComponent<engine::Toggle>();
            t->OnValueChanged().AddListener([this, name](bool on) {
                changes.push_back(std::string(name) + (on ? "+" : "-"));
            });
        }
        Frame();
    }

    engine::Toggle& Get(const char* name) { return *Find(name).GetComponent<engine::Toggle>(); }

    std::vector<std::string> changes;
};

TEST_F(ToggleTest, SwitchingAnnouncesTheOldOffThenTheNewOn)
{
    Click("B");
    // The group switches A off before B announces itself, so a listener on B already finds the old
    // choice gone.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(Get("A").IsOn());
    EXPECT_TRUE(Get("B").IsOn());
    EXPECT_TRUE(Find("CheckB").ActiveSelf());
}

TEST_F(ToggleTest, ClickingTheToggleThatIsOnChangesNothing)
{
    // The group does not allow an empty choice by default, so clicking the toggle that is on
    // leaves it on and announces nothing.
    Click("A");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Get("A").IsOn());
}

TEST_F(ToggleTest, SettingTheSameValueAnnouncesNothing)
{
    Get("A").SetIsOn(true);
    // A is already on and C already off, so neither call counts as a change; the next one really
    // switches and takes A off too.
    Get("C").SetIsOn(false);
    EXPECT_TRUE(changes.empty());
    Get("C").SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "C+"}));
}

TEST_F(ToggleTest, AGroupAllowingNoneLetsTheLastOneSwitchOff)
{
    // With this flag set, the same click on A does switch it off, and the group may be left with
    // none on.
    Find("Stations").GetComponent<engine::ToggleGroup>()->allowSwitchOff = true;
    Click("A");
    EXPECT_EQ(changes, (std::vector<std::string>{"A-"}));
    EXPECT_FALSE(Find("Stations").GetComponent<engine::ToggleGroup>()->AnyOn());
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks)
{
    Get("B").SetInteractable(false);
    Click("B");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(Get("A").IsOn());
}

TEST_F(ToggleTest, CheckmarkFollowsTheValue)
{
    EXPECT_FALSE(Find("CheckB").ActiveSelf());
    // The checkmark follows even a silent change, and the empty list shows that no toggle in the
    // group announced anything.
    Get("B").SetIsOnWithoutNotify(true);
    EXPECT_TRUE(Find("CheckB").ActiveSelf());
    EXPECT_TRUE(changes.empty());
}

} // namespace
