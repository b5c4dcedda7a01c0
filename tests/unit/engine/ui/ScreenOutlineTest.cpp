/*
 * Checks the flat list of texts and controls that ScreenOutline makes from the object tree, and
 * the start of its JSON form. SetUp builds one screen, and Lines() reduces a fresh outline to
 * short strings so that a whole screen is compared at once. The second test adds a dialog and a
 * focus scope on top of that screen.
 */
#include "UIFixture.h"

#include "engine/ui/ScreenOutline.h"

#include <string>
#include <vector>

namespace {

// Two rows of one prefab (same names), a switch, a hidden button, a faded caption and a
// text outside any control; then a dialog that takes the focus.
class ScreenOutlineTest : public UIFixture {
protected:
    void SetUp() override
    {
        // Must come first: Build needs the engine and canvas made there.
        UIFixture::SetUp();
        Build(R"(<Object name="Screen">
          <Object name="Title"><Text text="第&lt;color=#FF0000&gt;1&lt;/color&gt;天"/></Object>
          <Object name="List">
            <Object name="Row"><RectTransform sizeDelta="200,50"/><Image/><Button/>
              <Object name="Label"><Text text="手机贴膜"/></Object>
              <Object name="Faded"><OpacityGroup alpha="0"/><Text text="旧价"/></Object>
            </Object>
            <Object name="Row"><RectTransform sizeDelta="200,50"/><Image/><Button/>
              <Object name="Label"><Text text="网红零食"/></Object>
            </Object>
          </Object>
          <Object name="Music"><Toggle isOn="true"/><Object name="Label"><Text text="音乐"/></Object></Object>
          <Object name="Hidden" active="false"><Button/><Object name="Label"><Text text="退出"/></Object></Object>
        </Object>)");
    }

    // Each line is the role's number, the name, and " on" for a switch that is on, in outline
    // order.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        for (const engine::OutlineItem& item :
             engine::ScreenOutline::Of(eng->Service<engine::EventSystem>()))
            out.push_back(std::to_string(static_cast<int>(item.role)) + " " + item.name +
                          (item.on ? " on" : ""));
        return out;
    }
};

TEST_F(ScreenOutlineTest, ControlsAreNamedByTheirShownTextsAndTextsStandAlone)
{
    // Role numbers are taken from the enum, so reordering it does not break the expected lines.
    const auto button = std::to_string(static_cast<int>(engine::OutlineItem::Role::Button));
    const auto toggle = std::to_string(static_cast<int>(engine::OutlineItem::Role::Switch));
    const auto text = std::to_string(static_cast<int>(engine::OutlineItem::Role::Text));
    // The title loses its colour markup, the caption at alpha 0 adds nothing to its row's name,
    // and the inactive button is left out.
    EXPECT_EQ(Lines(), (std::vector<std::string>{text + " 第1天", button + " 手机贴膜",
                                                 button + " 网红零食", toggle + " 音乐 on"}));
    const auto items = engine::ScreenOutline::Of(eng->Service<engine::EventSystem>());
    // Items 1 and 2 are the two rows. Their objects share a name, so the key has to tell them
    // apart.
    EXPECT_NE(items[1].key, items[2].key);
}

TEST_F(ScreenOutlineTest, ADialogThatTakesTheFocusIsTheWholeOutline)
{
    engine::GameObject& dialog = Build(R"(<Object name="Dialog">
      <Object name="Text"><Text text="健康 −5"/></Object>
      <Object name="OK"><Button/><Object name="Label"><Text text="确定"/></Object></Object>
    </Object>)");
    // The first screen stays active under the same canvas; the focus scope alone keeps its items
    // out of the outline.
    eng->Service<engine::EventSystem>().SetFocusScope([&dialog] { return &dialog; });
    const auto button = std::to_string(static_cast<int>(engine::OutlineItem::Role::Button));
    const auto text = std::to_string(static_cast<int>(engine::OutlineItem::Role::Text));
    EXPECT_EQ(Lines(), (std::vector<std::string>{text + " 健康 −5", button + " 确定"}));
    const std::string json = engine::ScreenOutline::Json(eng->Service<engine::EventSystem>());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and leaves the rest of the JSON open.
    EXPECT_EQ(json.rfind(R"({"dialog":true,"items":[{"role":"text",)", 0), 0u) << json;
}

} // namespace
