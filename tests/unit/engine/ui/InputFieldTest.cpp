#include "UIFixture.h"

#include "engine/ui/InputField.h"

#include <string>
#include <vector>

#include <ostream>

namespace {

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        Build(R"(<Object name="Form">
          <Object name="Name"><RectTransform anchoredPosition="0,100" sizeDelta="400,60"/>
            <InputField placeholder="名字" characterLimit="5"/></Object>
          <Object name="Num"><RectTransform anchoredPosition="0,-100" sizeDelta="400,60"/>
            <InputField contentType="IntegerNumber" text="12"/></Object>
        </Object>)");
        name = Find("Name").GetComponent<engine::InputField>();
        num = Find("Num").GetComponent<engine::InputField>();
        for (engine::InputField* f : {name, num})
            f->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        Frame();
    }

    void Type(const std::string& text) { eng->Dispatch(engine::TextInputEvent{text}); }
    void Key(engine::Key key) { eng->Dispatch(engine::KeyDownEvent{key}); }

    engine::InputField* name = nullptr;
    engine::InputField* num = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, FocusSelectsAllAndTypingReplacesIt)
{
    Click("Num");
    EXPECT_TRUE(num->IsFocused());
    EXPECT_EQ(num->SelectionStart(), 0);
    EXPECT_EQ(num->SelectionEnd(), 2);
    Type("7");
    EXPECT_EQ(num->GetText(), "7");
    EXPECT_EQ(changes, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, ChineseIsTypedThroughComposition)
{
    Click("Name");
    eng->Dispatch(engine::TextEditingEvent{"zhang", 5});
    EXPECT_EQ(name->Composition(), "zhang");
    EXPECT_EQ(name->GetText(), "");
    EXPECT_TRUE(changes.empty());
    Type("张三");
    EXPECT_EQ(name->Composition(), "");
    EXPECT_EQ(name->GetText(), "张三");
    EXPECT_EQ(name->Caret(), 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"张", "张三"}));
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes)
{
    Click("Name");
    Type("一二三四五六七");
    EXPECT_EQ(name->GetText(), "一二三四五");
}

struct IntegerCase {
    const char* typed;
    const char* text;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << '"' << c.typed << '"';
}

class IntegerInput : public InputFieldTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerInput, KeepsOnlyAnInteger)
{
    Click("Num");
    for (const char c : std::string(GetParam().typed))
        Type(std::string(1, c));
    EXPECT_EQ(num->GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(InputFieldTest, IntegerInput,
                         ::testing::Values(IntegerCase{"15", "15"}, IntegerCase{"-3", "-3"},
                                           IntegerCase{"1-2", "12"}, IntegerCase{"a9b", "9"},
                                           IntegerCase{"--5", "-5"}, IntegerCase{"3.5", "35"}));

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete)
{
    Click("Num");
    Key(engine::Key::End);
    Key(engine::Key::Backspace);
    EXPECT_EQ(num->GetText(), "1");
    Key(engine::Key::Home);
    Type("9");
    EXPECT_EQ(num->GetText(), "91");
    Key(engine::Key::Delete);
    EXPECT_EQ(num->GetText(), "9");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "91", "9"}));
}

TEST_F(InputFieldTest, SettingTheSameTextAnnouncesNothing)
{
    num->SetText("12");
    EXPECT_TRUE(changes.empty());
    num->SetText("13");
    EXPECT_EQ(changes, (std::vector<std::string>{"13"}));
}

TEST_F(InputFieldTest, TypingWithoutFocusIsIgnoredAndTabMovesFocus)
{
    Type("x");
    EXPECT_TRUE(changes.empty());
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Tab});
    EXPECT_TRUE(name->IsFocused());
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Tab});
    EXPECT_FALSE(name->IsFocused());
    EXPECT_TRUE(num->IsFocused());
}

TEST_F(InputFieldTest, EnterEndsTheEdit)
{
    std::vector<std::string> ended;
    name->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    Click("Name");
    Type("李四");
    eng->Dispatch(engine::KeyDownEvent{engine::Key::Return});
    EXPECT_FALSE(name->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"李四"}));
}

TEST_F(InputFieldTest, CompositionIsDrawnInPlaceAtTheCaret)
{
    Click("Name");
    Type("王");
    eng->Dispatch(engine::TextEditingEvent{"xiao", 4});
    engine::DrawList frame;
    eng->Draw(frame);
    std::vector<const engine::TextCommand*> texts;
    for (const auto& c : frame.commands)
        if (const auto* t = std::get_if<engine::TextCommand>(&c)) texts.push_back(t);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "王");
    EXPECT_EQ(texts[1]->text, "xiao");
    const float width = eng->GetMetrics().Width("王", texts[0]->fontSize);
    EXPECT_FLOAT_EQ(texts[1]->origin.x, texts[0]->origin.x + width);
}

} // namespace
