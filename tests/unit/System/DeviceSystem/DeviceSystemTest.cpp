/*
 * Feeds key events into a running engine and checks what the shortcuts lead to: an open panel, a
 * screenshot request or a log line. A test dispatches the events, runs a frame so that they take
 * effect, and then asks UISystem, the engine or the collected logs for the outcome. The fixture
 * starts the engine for each test, and the static DeviceSystem::Test switch is put back afterwards
 * because it outlives the fixture.
 */
#include "System/DeviceSystem/DeviceSystem.h"

#include "UI/Test/PanelTest.h"
#include "unit/System/ModelFixture.h"

#include "engine/platform/PlatformEvent.h"

#include <regex>

#include <ostream>

namespace {

using engine::Key;

class DeviceSystemTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        StartEngine();
    }

    void TearDown() override
    {
        // A case that turned the static switch on would otherwise change the shortcuts in later
        // tests of the same process.
        DeviceSystem::Test = false;
        ModelFixture::TearDown();
    }

    // Holds `held`, presses `key` and runs the frame in which it went down.
    void Press(std::initializer_list<Key> held, Key key)
    {
        // The modifiers go down first, so they already count as held when the key itself goes
        // down.
        for (Key k : held)
            eng->Dispatch(engine::KeyDownEvent{k});
        eng->Dispatch(engine::KeyDownEvent{key});
        Frame();
        // The releases follow the frame that saw the press, and the second frame takes them in, so
        // the next Press() starts with nothing held.
        eng->Dispatch(engine::KeyUpEvent{key});
        for (Key k : held)
            eng->Dispatch(engine::KeyUpEvent{k});
        Frame();
    }

    static bool TestPanelOpen() { return IsOpen(PanelTest::Prefab); }
};

struct ShortcutCase {
    std::vector<Key> held;
    Key key;
    bool test;
    bool opens;
};

void PrintTo(const ShortcutCase& c, std::ostream* os)
{
    *os << c.held.size() << " held, key " << static_cast<int>(c.key) << (c.test ? ", test on" : "");
}

class ShortcutTest : public DeviceSystemTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, OnlyLeftControlWithTOpensTheTestPanel)
{
    const ShortcutCase& c = GetParam();
    DeviceSystem::Test = c.test;
    for (Key k : c.held)
        eng->Dispatch(engine::KeyDownEvent{k});
    eng->Dispatch(engine::KeyDownEvent{c.key});
    Frame();
    EXPECT_EQ(TestPanelOpen(), c.opens);
}

// Each row after the first changes one thing about the opening combination: no modifier, the right
// control, the test switch on, another key.
INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTest,
                         ::testing::Values(ShortcutCase{{Key::LeftControl}, Key::T, false, true},
                                           ShortcutCase{{}, Key::T, false, false},
                                           ShortcutCase{{Key::RightControl}, Key::T, false, false},
                                           ShortcutCase{{Key::LeftControl}, Key::T, true, false},
                                           ShortcutCase{{Key::LeftControl}, Key::R, false, false}));

TEST_F(DeviceSystemTest, PressingTAgainLeavesTheOnePanel)
{
    Press({Key::LeftControl}, Key::T);
    UIPanel* panel = UISystem::GetOpenPanel(PanelTest::Prefab);
    ASSERT_NE(panel, nullptr);
    Press({Key::LeftControl}, Key::T);
    // The pointer is compared, so a second press that closed the panel (null) or put another in
    // its place would fail.
    EXPECT_EQ(UISystem::GetOpenPanel(PanelTest::Prefab), panel);
}

TEST_F(DeviceSystemTest, ScreenshotNamesCarryTheLocalTime)
{
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 must come out as 12. The one-digit
    // hour, minute and second must be padded: 9, 5, 7 gives 090507.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 18;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    EXPECT_EQ(DeviceSystem::ScreenshotName(when), "Screenshots/screenshot_20261218090507.png");
}

TEST_F(DeviceSystemTest, LeftControlWithQRequestsAScreenshotAndLogsItsName)
{
    // Taking the requests also empties the list, so the count below covers this press alone.
    eng->TakeScreenshotRequests();
    Press({Key::LeftControl}, Key::Q);
    const auto requests = eng->TakeScreenshotRequests();
    ASSERT_EQ(requests.size(), 1u);
    // Relative, as logged: the engine takes it under the data folder, which may itself be
    // a relative path.
    const fs::path& file = requests[0];
    EXPECT_EQ(file.parent_path(), "Screenshots");
    const std::string name = file.string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Screenshots/screenshot_\d{14}\.png)")))
        << name;
    EXPECT_EQ(CountLogs("截图已保存：" + name), 1);
    Press({}, Key::Q);
    Press({Key::RightControl}, Key::Q);
    EXPECT_TRUE(eng->TakeScreenshotRequests().empty());
}

} // namespace
