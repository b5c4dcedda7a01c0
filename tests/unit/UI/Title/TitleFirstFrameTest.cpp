// The first picture a window presents is the title as it settles: the buttons that do not
// apply (continue without a kept game, the test panel outside test mode) are already
// hidden, and nothing in it changes when the following frames run.

#include "System/DeviceSystem/DeviceSystem.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/render/DrawList.h"
#include "engine/render/DrawListEquality.h"

#include <string>
#include <variant>

namespace {

struct FirstFrameCase {
    const char* name;
    bool gameKept; // a game left on day 1 is in the data folder
    bool testMode; // the developer's test buttons are on
};

void PrintTo(const FirstFrameCase& c, std::ostream* os)
{
    *os << c.name;
}

bool Shows(const engine::DrawList& frame, const std::string& text)
{
    for (const auto& command : frame.commands)
        if (const auto* run = std::get_if<engine::TextCommand>(&command); run && run->text == text)
            return true;
    return false;
}

class TitleFirstFrameTest : public ScreenFixture,
                            public ::testing::WithParamInterface<FirstFrameCase> {
protected:
    void TearDown() override
    {
        DeviceSystem::Test = false;
        ScreenFixture::TearDown();
    }
};

TEST_P(TitleFirstFrameTest, TheFirstPresentedFrameIsTheSettledTitle)
{
    const FirstFrameCase& c = GetParam();
    if (c.gameKept) {
        PlayNewGame();
        DismissConfirms();
    }
    Stop();
    DeviceSystem::Test = c.testMode;

    eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 7});
    engine::LoadScene(*eng, "Scenes/Main");
    eng->StepFirstFrame(engine::Time::FrameSeconds);
    engine::DrawList first;
    eng->Draw(first);

    EXPECT_TRUE(Shows(first, "新的开始"));
    EXPECT_EQ(Shows(first, "继续游戏"), c.gameKept);
    EXPECT_EQ(Shows(first, "测试面板"), c.testMode);
    for (int i = 0; i < 10; ++i)
        Frame();
    engine::DrawList settled;
    eng->Draw(settled);
    EXPECT_TRUE(engine::SameDrawing(first, settled));
}

INSTANTIATE_TEST_SUITE_P(Start, TitleFirstFrameTest,
                         ::testing::Values(FirstFrameCase{"fresh", false, false},
                                           FirstFrameCase{"gameKept", true, false},
                                           FirstFrameCase{"testMode", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
