/*
 * Binds a probe control to a small object tree and checks which widget, if any, ends up in each
 * field. SetUp builds the tree, presets two fields and binds once; most tests then only inspect
 * the result, and the last calls the lookup helpers in Util directly.
 */
#include "unit/engine/ui/UIFixture.h"

#include "System/UISystem/Control.h"
#include "Util/Util.h"
#include "support/LoggedErrors.h"

#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// A control whose table exercises each binding rule once.
class Probe : public Control {
public:
    engine::Button* deep = nullptr;
    engine::Text* first = nullptr;
    engine::GameObject* sameAsRoot = nullptr;
    engine::Slider* missing = nullptr;
    engine::Button* wrongKind = nullptr;
    engine::RichText* rich = nullptr;
    engine::OpacityGroup* fade = nullptr;
    // Left out of the table on purpose, so binding has to leave it null.
    engine::Text* unmarked = nullptr;

protected:
    std::vector<BindUIAttribute> Bindings() override
    {
        return {
            BindUIAttribute::Field("Deep", deep),        BindUIAttribute::Field("Twin", first),
            BindUIAttribute::Field("Probe", sameAsRoot), BindUIAttribute::Field("Missing", missing),
            BindUIAttribute::Field("Plain", wrongKind),  BindUIAttribute::Field("Rich", rich),
            BindUIAttribute::Field("Fade", fade),
        };
    }
};

class ControlTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The nested Twin comes before the one directly under the root, so a search by levels
        // would find "second" where pre-order finds "first". Holder contains a child with the
        // root's own name.
        root = &Build(R"(<Object name="Probe">
          <Object name="Box"><Object name="Inner"><Object name="Deep"><Button/></Object></Object>
            <Object name="Twin"><Text text="first"/></Object></Object>
          <Object name="Twin"><Text text="second"/></Object>
          <Object name="Holder"><Object name="Probe"/></Object>
          <Object name="Plain"><Text/></Object>
          <Object name="Rich"><RichText/></Object>
          <Object name="Hidden" active="false"><Object name="Fade"><OpacityGroup/></Object></Object>
        </Object>)");
        probe = &root->AddComponent<Probe>();
        // Both presets must be in place before Bind, since they show whether a field was left
        // alone or overwritten with null.
        probe->missing = presetSlider;
        probe->wrongKind = presetButton;
        // Each test binds the probe, whose table misses one child and mistakes a kind.
        ExpectErrorLog("UI binding 'Missing' of Probe finds no object of that name");
        ExpectErrorLog("UI binding 'Plain' of Probe finds an object without the widget");
        probe->Bind();
    }

    engine::GameObject* root = nullptr;
    Probe* probe = nullptr;
    // Made-up addresses that are only compared and must never be dereferenced; being non-null,
    // they can be told apart from a cleared field.
    engine::Slider* presetSlider = reinterpret_cast<engine::Slider*>(0x10);
    engine::Button* presetButton = reinterpret_cast<engine::Button*>(0x20);
};

TEST_F(ControlTest, AChildDeepInsideNestedContainersIsBound)
{
    EXPECT_EQ(probe->deep, Find("Deep").GetComponent<engine::Button>());
}

TEST_F(ControlTest, TheFirstMatchInPreOrderWins)
{
    ASSERT_NE(probe->first, nullptr);
    EXPECT_EQ(probe->first->GetText(), "first");
}

TEST_F(ControlTest, TheRootItselfIsNeverMatchedButANamesakeBelowIs)
{
    ASSERT_NE(probe->sameAsRoot, nullptr);
    EXPECT_NE(probe->sameAsRoot, root);
    // The parent's name proves which object was found, as both are called Probe.
    EXPECT_EQ(probe->sameAsRoot->Parent()->Name(), "Holder");
}

TEST_F(ControlTest, AMissingChildLeavesTheFieldAsItWas)
{
    EXPECT_EQ(probe->missing, presetSlider);
}

TEST_F(ControlTest, AChildOfTheWrongKindSetsTheFieldToNone)
{
    EXPECT_EQ(probe->wrongKind, nullptr);
}

TEST_F(ControlTest, TheMarkersThatFindNoWidgetAreListed)
{
    // A missing object and a missing widget both count as unbound, and the names come in table
    // order.
    EXPECT_EQ(probe->Unbound(), (std::vector<std::string>{"Missing", "Plain"}));
}

TEST_F(ControlTest, KindsAreDistinctAndInactiveChildrenAreSearched)
{
    EXPECT_EQ(probe->rich, Find("Rich").GetComponent<engine::RichText>());
    // Fade sits under an inactive parent, so a search limited to active objects would miss it.
    EXPECT_EQ(probe->fade, Find("Fade").GetComponent<engine::OpacityGroup>());
    EXPECT_EQ(probe->unmarked, nullptr);
}

TEST_F(ControlTest, FindNameAndGetComponentX)
{
    EXPECT_EQ(Util::FindName(root, "Probe"), probe->sameAsRoot);
    // Names are matched with case, and a null root gives null and no crash.
    EXPECT_EQ(Util::FindName(root, "probe"), nullptr);
    EXPECT_EQ(Util::FindName(nullptr, "Probe"), nullptr);
    engine::GameObject& plain = Find("Plain");
    // Asking for GameObject returns the object itself, which is how a field such as sameAsRoot can
    // be bound without a widget.
    EXPECT_EQ(Util::GetComponentX<engine::GameObject>(&plain), &plain);
    EXPECT_EQ(Util::GetComponentX<engine::Text>(&plain), plain.GetComponent<engine::Text>());
    // A Text does not pass for a RichText.
    EXPECT_EQ(Util::GetComponentX<engine::RichText>(&plain), nullptr);
}

} // namespace
