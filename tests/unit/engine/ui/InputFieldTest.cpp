/*
 * Checks how a text field filters, stores, announces and draws what is typed into it. The fixture
 * builds a form with two fields and logs their change events in one shared list; tests give a
 * field the focus with a click or Tab, send text, composition or key events through the engine,
 * and compare the text, the caret and the log. Typed text goes to the focused field, so focusing
 * has to come first, and a click also selects the existing text, so the next input replaces it.
 * Limits and caret positions count characters, not bytes.
 */
#include "UIFixture.h"

#include "engine/core/Utf8.h"
#include "engine/render/TextLayout.h"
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
        // The listeners are added after the markup has set Num to "12", so that initial text is
        // not in the log. Entries don't tell which field they came from.
        for (engine::InputField* f : {name, num})
            f->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        Frame();
    }

    // Delivers the string as one event, however many characters it holds.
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
    // Replacing the selection is one change: no empty text is announced between "12" and "7".
    EXPECT_EQ(changes, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, ChineseIsTypedThroughComposition)
{
    Click("Name");
    // Text still being composed is kept apart from the field's text and announces nothing until it
    // is committed.
    eng->Dispatch(engine::TextEditingEvent{"zhang", 5});
    EXPECT_EQ(name->Composition(), "zhang");
    EXPECT_EQ(name->GetText(), "");
    EXPECT_TRUE(changes.empty());
    Type("张三");
    EXPECT_EQ(name->Composition(), "");
    EXPECT_EQ(name->GetText(), "张三");
    // The caret counts characters: the two take six bytes in UTF-8, but the caret stands at 2.
    EXPECT_EQ(name->Caret(), 2);
    // A commit of several characters is announced one character at a time, each entry with the
    // text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"张", "张三"}));
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes)
{
    Click("Name");
    // Seven characters arrive in one event; the first five are kept and the rest dropped, although
    // five already take 15 bytes.
    Type("一二三四五六七");
    EXPECT_EQ(name->GetText(), "一二三四五");
}

// A name goes onto the leaderboard, into the save and from there into a terminal: no
// control character may be typed, pasted or set into it.
TEST_F(InputFieldTest, ControlCharactersNeverEnterTheText)
{
    // The NUL case passes its length, because a plain C string would end at the NUL. The C1 case
    // splits its literal, because a hex escape would take the following b as another digit.
    const struct {
        const char* name;
        std::string typed;
    } cases[] = {
        {"escape sequence", "a\x1B]0;t\x07b"},
        {"line break and tab", "a\nb\r\t"},
        {"delete and C1 CSI", "a\x7F\xC2\x9B"
                              "b"},
        {"NUL", std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        name->SetText("");
        Click("Name");
        Type(c.typed);
        EXPECT_EQ(name->GetText().find_first_of("\x1B\x07\n\r\t\x7F"), std::string::npos) << c.name;
        // The length is needed here too: a plain "\0" would be an empty string, which find locates
        // in any text.
        EXPECT_EQ(name->GetText().find(std::string("\0", 1)), std::string::npos) << c.name;
        EXPECT_EQ(name->GetText().find("\xC2\x9B"), std::string::npos) << c.name;
        // The leading letter must survive: bad characters are removed singly, and the input is not
        // refused as a whole.
        EXPECT_EQ(name->GetText().substr(0, 1), "a") << c.name;
        // Text set from code has to pass the same filter as typed text.
        name->SetText(c.typed);
        EXPECT_EQ(name->GetText().find_first_of("\x1B\x07\n\r\t\x7F"), std::string::npos)
            << c.name << " set";
    }
}

// Bytes that are no UTF-8, typed at once or byte by byte, each maximal bad run shown as
// one U+FFFD; the caret stays on a character of the stored text however the text is edited.
TEST_F(InputFieldTest, IllFormedBytesBecomeReplacementCharactersAndTheCaretStaysInTheText)
{
    const std::string R(engine::Utf8::Replacement);
    // A cut-off sequence such as E2 82 counts as one bad run, so it gives one replacement. Bytes
    // that cannot begin or continue a character, as in ED A0 80, give one each, here three.
    const struct {
        std::string typed;
        std::string whole;
    } cases[] = {
        {"\xE2\x82Z", R + "Z"},
        {"\x80\x80", R + R},
        {"\xC0\x80", R + R},
        {"\xED\xA0\x80", R + R + R},
        {"\xF4\x90\x80\x80", R + R + R + R},
        {"a\xF0\x9F\x99", "a" + R},
        {"\xE5\xBC\xA0\xFF", "张" + R},
    };
    // The caret may stand after the last character, so being equal to the character count is
    // allowed.
    const auto checkCaret = [this] {
        EXPECT_TRUE(engine::Utf8::IsValid(name->GetText()));
        EXPECT_LE(name->Caret(), static_cast<int>(engine::CountCodePoints(name->GetText())));
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(c.whole + (byteByByte ? " byte by byte" : " at once"));
            name->SetText("");
            Click("Name");
            if (byteByByte) {
                for (const char b : c.typed)
                    Type(std::string(1, b));
            } else {
                Type(c.typed);
                // The exact text is compared just for input sent at once; byte by byte, the test
                // asks for valid UTF-8 and a caret within the text.
                EXPECT_EQ(name->GetText(), c.whole);
            }
            checkCaret();
            Type("Z");
            checkCaret();
            Key(engine::Key::Left);
            // The deletion also makes room: four replacements and the Z fill the limit of five,
            // and without it the Q below would be refused.
            Key(engine::Key::Backspace);
            checkCaret();
            Key(engine::Key::End);
            Type("Q");
            checkCaret();
            EXPECT_EQ(name->GetText().back(), 'Q');
            // Moves the focus away, so that the next round enters the field afresh.
            Click("Num");
        }
    }
    name->SetText("\xE2\x82");
    EXPECT_EQ(name->GetText(), R);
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

// Inherits the form and SetUp, so every case starts with "12" in Num.
class IntegerInput : public InputFieldTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerInput, KeepsOnlyAnInteger)
{
    Click("Num");
    // Sends one event per character, as a keyboard would, so each is judged against the text typed
    // before it.
    for (const char c : std::string(GetParam().typed))
        Type(std::string(1, c));
    EXPECT_EQ(num->GetText(), GetParam().text);
}

// A minus is accepted at the front only, so "1-2" becomes "12" and the second minus of "--5" is
// dropped. The point in "3.5" is dropped as well, while the digits around it stay.
INSTANTIATE_TEST_SUITE_P(InputFieldTest, IntegerInput,
                         ::testing::Values(IntegerCase{"15", "15"}, IntegerCase{"-3", "-3"},
                                           IntegerCase{"1-2", "12"}, IntegerCase{"a9b", "9"},
                                           IntegerCase{"--5", "-5"}, IntegerCase{"3.5", "35"}));

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete)
{
    Click("Num");
    // The click selected the whole text. End gives up the selection and puts the caret last, so
    // Backspace removes just the 2.
    Key(engine::Key::End);
    Key(engine::Key::Backspace);
    EXPECT_EQ(num->GetText(), "1");
    Key(engine::Key::Home);
    Type("9");
    EXPECT_EQ(num->GetText(), "91");
    // After typing 9 at the front the caret stands between 9 and 1, so Delete takes the 1 behind
    // it.
    Key(engine::Key::Delete);
    EXPECT_EQ(num->GetText(), "9");
    // Three entries for five keys and one typed character: moving the caret is not announced.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "91", "9"}));
}

TEST_F(InputFieldTest, SettingTheSameTextAnnouncesNothing)
{
    num->SetText("12");
    EXPECT_TRUE(changes.empty());
    // A real change is announced even when code makes it and the field has no focus.
    num->SetText("13");
    EXPECT_EQ(changes, (std::vector<std::string>{"13"}));
}

TEST_F(InputFieldTest, TypingWithoutFocusIsIgnoredAndTabMovesFocus)
{
    Type("x");
    EXPECT_TRUE(changes.empty());
    // With nothing focused, Tab starts at the first field built, then moves on to the next.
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

// The count follows every character, composed ones included once committed, and stays
// at the field's right end.
TEST_F(InputFieldTest, AFieldThatShowsItsCountShowsHowMuchOfTheLimitIsUsed)
{
    name->showCount = true;
    // Draws a frame and collects the texts that contain a slash. Neither field's own text nor the
    // placeholder has one, so what remains is the counter.
    const auto counts = [this] {
        engine::DrawList frame;
        eng->Draw(frame);
        std::vector<std::string> out;
        for (const auto& c : frame.commands)
            if (const auto* t = std::get_if<engine::TextCommand>(&c);
                t && t->text.find('/') != std::string::npos)
                out.push_back(t->text);
        return out;
    };
    EXPECT_EQ(counts(), (std::vector<std::string>{"0/5"}));
    Click("Name");
    Type("王小");
    // Two characters are already in, so only "abc" still fits, and the counter stops at 5/5.
    Type("abcdef");
    EXPECT_EQ(counts(), (std::vector<std::string>{"5/5"}));
    name->showCount = false;
    EXPECT_TRUE(counts().empty());
}

TEST_F(InputFieldTest, CompositionIsDrawnInPlaceAtTheCaret)
{
    Click("Name");
    Type("王");
    eng->Dispatch(engine::TextEditingEvent{"xiao", 4});
    engine::DrawList frame;
    eng->Draw(frame);
    // The pointers refer into frame.commands, so the frame must not be drawn into again while they
    // are in use.
    std::vector<const engine::TextCommand*> texts;
    for (const auto& c : frame.commands)
        if (const auto* t = std::get_if<engine::TextCommand>(&c)) texts.push_back(t);
    // Guards the two index accesses below. Name was built first, so its texts come before Num's.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "王");
    EXPECT_EQ(texts[1]->text, "xiao");
    // Measured with the engine's own metrics at the drawn font size, so the expected position
    // follows whatever font is in use.
    const float width = eng->GetMetrics().Width("王", texts[0]->fontSize);
    EXPECT_FLOAT_EQ(texts[1]->origin.x, texts[0]->origin.x + width);
}

} // namespace
