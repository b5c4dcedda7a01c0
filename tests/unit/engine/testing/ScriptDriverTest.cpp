/*
 * Runs short command scripts through a ScriptDriver against an instantiated widget gallery and
 * checks the failure text, the dump or the engine's state afterwards. The fixture's ScriptHost
 * answers the driver's questions about panels, and its stream collects what the driver writes.
 * Failure() makes a new driver per script, but engine and gallery live as long as the test, so a
 * later script sees the clicks and components left by an earlier one. Two small components and a
 * recording backend provoke logged errors and screenshot requests.
 */
#include "unit/engine/ui/UIFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/resources/Assets.h"
#include "engine/testing/ScriptDriver.h"
#include "engine/ui/Button.h"

#include "support/LoggedErrors.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <ostream>

namespace {

// The widget gallery open as the one panel of the driver's world.
class ScriptDriverTest : public UIFixture {
protected:
    // The base SetUp has to come first, since eng and canvas are used right after it. The resource
    // root is set before the load because the prefab is named by a path without a root.
    void SetUp() override
    {
        UIFixture::SetUp();
        eng->GetResources().SetRoots({FORTYDAYS_SOURCE_RESOURCES});
        const auto prefab = engine::LoadAsset<engine::Prefab>("UIPrefabs/Test/WidgetGallery");
        ASSERT_NE(prefab, nullptr);
        gallery = prefab->Instantiate(*canvas);
        ASSERT_NE(gallery, nullptr);
        // A null answer is what turns into "no open panel named 'Elsewhere'" in the failure cases.
        // The lambda reads gallery through this at call time, so it follows the member rather than
        // a copy.
        host.findPanelRoot = [this](std::string_view name) {
            return name == gallery->Name() ? gallery : nullptr;
        };
        // Three answers, not two: true and false are for known panel types, and nullopt means the
        // type does not exist. That is how expect-open tells "PanelConfirm is not open" from
        // "unknown panel type 'PanelNope'".
        host.isPanelOpen = [](std::string_view type) -> std::optional<bool> {
            if (type == "WidgetGallery") return true;
            if (type == "PanelConfirm") return false;
            return std::nullopt;
        };
        host.dumpRoots = [this] { return std::vector<engine::GameObject*>{gallery}; };
    }

    // The failure of `script`, or "" if it ran through.
    std::string Failure(const std::string& script)
    {
        engine::ScriptDriver driver(*eng, host, out);
        return driver.Run(script) ? "" : driver.Failure();
    }

    // Matches a piece of a single dump line, so an expected text cannot run across a line break,
    // and its leading spaces ask for at least that much indentation.
    bool DumpHas(const std::string& line) const
    {
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    // Set by SetUp from the prefab's instance under the canvas; the fixture never deletes it.
    engine::GameObject* gallery = nullptr;
    engine::ScriptHost host;
    // Never cleared, so it holds the output of each script the test has run so far.
    std::ostringstream out;
};

TEST_F(ScriptDriverTest, TheGalleryScriptPassesAndTheDumpShowsTheResult)
{
    // Not __FILE__: a compiler cache may make it relative to a folder the test does not run in.
    const auto script =
        std::filesystem::path(FORTYDAYS_UNIT_TESTS) / "engine/testing/WidgetGallery.script";
    engine::ScriptDriver driver(*eng, host, out);
    // ASSERT, because the dump checks below mean little if the script stopped halfway; the message
    // then carries both the failure and the output.
    ASSERT_TRUE(driver.RunFile(script)) << driver.Failure() << "\n" << out.str();
    // The window followed the handle by (100, 50 up); the list scrolled to its end.
    EXPECT_TRUE(DumpHas("  Window [on] Image @480,790 300x200")) << out.str();
    EXPECT_TRUE(DumpHas("    Content [on] VerticalLayout @40,604 300x416")) << out.str();
    // Fading does not deactivate: the object is still dumped as on, with alpha 0. The "faded"
    // failure case shows the other side, where a click finds it not visible.
    EXPECT_TRUE(DumpHas("  Fade [on] OpacityGroup Image alpha=0 @260,690 180x70")) << out.str();
    EXPECT_TRUE(DumpHas("  Input [on] Image InputField text=\"你好，世界！Good l\"")) << out.str();
    EXPECT_TRUE(DumpHas("  ToggleB [on] Image Toggle isOn=true")) << out.str();
    EXPECT_TRUE(DumpHas("  Slider [on] Slider value=0 range=0..10")) << out.str();
}

// One script that must stop, with the complete message it must stop with, line number included.
struct FailureCase {
    const char* name;
    const char* script;
    const char* failure;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is not a TestWithParam itself, so the parameter comes in through WithParamInterface
// as a second base.
class ScriptFailures : public ScriptDriverTest,
                       public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptFailures, StopWithTheLineAndWhatFailed)
{
    // Failure() returns a std::string, so this compares contents and not pointers. A script that
    // wrongly runs through gives "" and cannot match any of the messages.
    EXPECT_EQ(Failure(GetParam().script), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptDriverTest, ScriptFailures,
    ::testing::Values(
        FailureCase{"missing", "frames 1\nclick WidgetGallery/Nope",
                    "line 2: no object 'Nope' below WidgetGallery"},
        FailureCase{"no panel", "click Elsewhere/Button",
                    "line 1: no open panel named 'Elsewhere'"},
        FailureCase{"hidden", "click WidgetGallery/ToggleB/Check",
                    "line 1: WidgetGallery/ToggleB/Check is not active"},
        FailureCase{"clipped", "click WidgetGallery/List/Row5",
                    "line 1: WidgetGallery/List/Row5 is not visible"},
        FailureCase{"covered",
                    "drag WidgetGallery/Window/Handle -370 -640\nclick WidgetGallery/Button",
                    "line 2: WidgetGallery/Button is covered by Canvas/WidgetGallery/Window"},
        FailureCase{"faded",
                    "frames 1\nclick WidgetGallery/FadeButton\nwait 1.1\nclick WidgetGallery/Fade",
                    "line 4: WidgetGallery/Fade is not visible"},
        FailureCase{
            "text", "expect-text WidgetGallery/ClickCount 点击 1 次",
            "line 1: WidgetGallery/ClickCount: expected text \"点击 1 次\", found \"点击 0 次\""},
        FailureCase{"no text widget", "expect-text WidgetGallery/Button x",
                    "line 1: WidgetGallery/Button has no text widget"},
        FailureCase{"open", "expect-open PanelConfirm", "line 1: PanelConfirm is not open"},
        FailureCase{"closed", "expect-closed WidgetGallery", "line 1: WidgetGallery is open"},
        FailureCase{"unknown panel", "expect-open PanelNope",
                    "line 1: unknown panel type 'PanelNope'"},
        FailureCase{"active", "expect-active WidgetGallery/ToggleB/Check",
                    "line 1: WidgetGallery/ToggleB/Check is not active"},
        FailureCase{"unknown command", "# a comment\n\njump 3", "line 3: unknown command 'jump'"},
        FailureCase{"arguments", "drag WidgetGallery/Slider 5",
                    "line 1: wrong number of arguments for drag"},
        FailureCase{"number", "frames many", "line 1: expected a frame count, found 'many'"},
        FailureCase{"key", "key lctrl+hyper", "line 1: unknown key 'hyper'"},
        FailureCase{"slider", "slide WidgetGallery/Button 3",
                    "line 1: WidgetGallery/Button has no slider"},
        FailureCase{"input", "type WidgetGallery/Slider 3",
                    "line 1: WidgetGallery/Slider has no input field"},
        FailureCase{"read no number", "read n WidgetGallery/ToggleLog",
                    "line 1: WidgetGallery/ToggleLog: no number in \"\""},
        FailureCase{"read bad name", "read 9x WidgetGallery/ClickCount",
                    "line 1: '9x' is not a name"},
        FailureCase{"unknown value", "frames 1\nexpect-text WidgetGallery/ClickCount ${clicks}",
                    "line 2: no value named 'clicks'"},
        // The gallery's texts fit their boxes as written (the first line finds so), not at
        // a floor twice their size.
        FailureCase{"text floor", "frames 1\ntext-floor 64 64",
                    "line 2: Canvas/WidgetGallery/Wrapped "
                    "\"今天的行情很好，大家都在买东西。Prices rise fast!\" is taller than its box"},
        FailureCase{"negative floor", "text-floor -1 0", "line 1: a negative text size"},
        FailureCase{
            "screenshot", "screenshot shot.png",
            "line 1: screenshot needs a backend that draws pictures; this headless run has none"}),
    [](const auto& info) {
        // GoogleTest refuses spaces in parameter names, so "read no number" becomes
        // "read_no_number". The results must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A frame hook that throws: the world's guard logs it and the frame goes on.
class ThrowsOnUpdate : public engine::Component {
public:
    // The exception's text is what the log shows after "Unhandled exception: ", and the test below
    // matches that whole line.
    void Update() override { throw std::runtime_error("the hook broke"); }
};

TEST_F(ScriptDriverTest, AnErrorLoggedDuringACommandFailsItUnlessTheScriptDeclaredIt)
{
    // These declarations are separate from the script's own expect-log: the scripts below that
    // lack one still fail, although both errors are declared here.
    ExpectErrorLog("the button broke");
    ExpectErrorLog("Unhandled exception: the hook broke");
    auto* button = gallery->FindDescendant("Button")->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The listener stays for the rest of the test, so a click in any later script logs the error
    // again.
    button->OnClick().AddListener([] { engine::LogError("the button broke"); });

    EXPECT_EQ(Failure("frames 1\nclick WidgetGallery/Button\nframes 1"),
              "line 2: an error was logged: the button broke");
    // Part of the message is enough for expect-log, and the declaration stands before the click
    // that causes the error.
    EXPECT_EQ(Failure("expect-log button broke\nframes 1\nclick WidgetGallery/Button"), "");
    // A declaration must be met: a stale one would let the next real error through.
    EXPECT_EQ(Failure("frames 1\nexpect-log \"the button broke\"\nframes 1"),
              "line 2: no error line containing 'the button broke' was logged");

    // Added only now: with this component in place, the scripts above would already have failed at
    // their first frames command.
    gallery->AddComponent<ThrowsOnUpdate>();
    EXPECT_EQ(Failure("frames 1\nframes 2"),
              "line 1: an error was logged: Unhandled exception: the hook broke");
    EXPECT_EQ(Failure("expect-log the hook broke\nframes 2"), "");
}

TEST_F(ScriptDriverTest, CommentsChildIndicesAndQuitEndTheScriptEarly)
{
    // A hash starts a comment only in some places: in the path /#0 it is a child index, and inside
    // the quoted text it belongs to a colour. The last line is an unknown command, so an empty
    // failure proves that quit stopped the script before it.
    EXPECT_EQ(Failure("expect-active WidgetGallery/#0   # the caption\n"
                      "expect-text WidgetGallery/#0 \"控件一览 <color=red>红色</color> "
                      "<color=#2060C0>蓝色</color>\"\n"
                      "quit\n"
                      "jump"),
              "");
    EXPECT_TRUE(eng->QuitRequested());
}

TEST_F(ScriptDriverTest, ReadValuesFeedLaterLinesThroughExpressions)
{
    // The counter reads 1 when clicks is stored, so after the second click clicks + 1 gives 2, and
    // clicks * 3 moves the slider to 3. The caption is stored before the slider goes on to 4, so
    // the echo must show the old text with 3, not the current one.
    EXPECT_EQ(Failure("frames 1\n"
                      "click WidgetGallery/Button\n"
                      "read clicks WidgetGallery/ClickCount\n"
                      "click WidgetGallery/Button\n"
                      "expect-text WidgetGallery/ClickCount 点击 ${clicks + 1} 次\n"
                      "slide WidgetGallery/Slider ${clicks * 3}\n"
                      "expect-text WidgetGallery/SliderValue 数量 3\n"
                      "read-text caption WidgetGallery/SliderValue\n"
                      "slide WidgetGallery/Slider 4\n"
                      "type WidgetGallery/Input ${caption}\n"
                      "expect-text WidgetGallery/InputEcho 数量 3"),
              "");
    // The gallery still holds two clicks from the script above: clicks is 2, the expression gives
    // 2 * 2 + 1 = 5, and the message shows the text after substitution.
    EXPECT_EQ(Failure("read clicks WidgetGallery/ClickCount\n"
                      "expect-text WidgetGallery/ClickCount 点击 ${clicks * 2 + 1} 次"),
              "line 2: WidgetGallery/ClickCount: expected text \"点击 5 次\", found \"点击 2 次\"");
}

TEST_F(ScriptDriverTest, AnExpressionNestedTooDeepFailsItsLine)
{
    // The parentheses are never closed, so the depth limit has to strike before the parser gets
    // far enough to miss a closing one.
    const std::string failure = Failure("frames 1\nframes ${" + std::string(100000, '(') + "1}");
    // rfind with position 0 tests for a prefix. The printed failure is cut to 80 characters to
    // keep a long message out of the test log.
    EXPECT_EQ(failure.rfind("line 2: ", 0), 0u) << failure.substr(0, 80);
    EXPECT_NE(failure.find("nested deeper than"), std::string::npos) << failure.substr(0, 80);
}

TEST_F(ScriptDriverTest, WaitRunsSixtyFramesASecond)
{
    // Frames may have run before the script, so only the difference counts: 1.5 seconds at 60
    // frames is 90, plus 3 makes 93.
    const int64_t before = eng->GetTime().Frames();
    EXPECT_EQ(Failure("wait 1.5\nframes 3"), "");
    EXPECT_EQ(eng->GetTime().Frames() - before, 93);
}

// What the game's screenshot key does: asks for a picture of the frame it runs in.
class AsksForScreenshot : public engine::Component {
public:
    void Update() override
    {
        // Asks once however many frames run, so two frames must lead to a single picture.
        if (asked) return;
        engine::Engine::Current().RequestScreenshot("Screenshots/shot.png");
        asked = true;
    }

private:
    bool asked = false;
};

// A backend that draws pictures, as the off-screen renderer does, keeping what it was
// asked for.
class PictureRecorder : public engine::HeadlessBackend {
public:
    void Present(const engine::DrawList&) override { ++presented; }
    bool DrawsPictures() const override { return true; }
    bool SaveScreenshot(const std::filesystem::path& file) override
    {
        // Storing the count of presented frames along with the file shows the order: 1 means a
        // frame was drawn before the save, 0 would mean it came too early.
        saved.push_back({file, presented});
        return true;
    }

    int presented = 0;
    std::vector<std::pair<std::filesystem::path, int>> saved; // the file, frames presented
};

TEST_F(ScriptDriverTest, AScreenshotTheGameAsksForIsDrawnAndWrittenAfterItsFrame)
{
    PictureRecorder pictures;
    eng->SetBackend(&pictures);
    gallery->AddComponent<AsksForScreenshot>();
    EXPECT_EQ(Failure("frames 2"), "");
    // The backend is a local of this test, so the engine must let go of it before it is destroyed.
    eng->SetBackend(nullptr);
    using Saved = std::pair<std::filesystem::path, int>;
    EXPECT_EQ(pictures.saved, (std::vector<Saved>{{dir / "Screenshots/shot.png", 1}}));
    // Two frames ran but one was presented: the frame without a request is not drawn.
    EXPECT_EQ(pictures.presented, 1);
}

TEST_F(ScriptDriverTest, WithoutPicturesAScreenshotTheGameAsksForIsLoggedAsNotWritten)
{
    std::vector<std::string> warnings;
    // The sink refers to the local warnings vector, so the previous one is kept and put back
    // before the test ends. No ASSERT may come in between, as it would return early and skip that.
    const engine::LogSink previous =
        engine::SetLogSink([&warnings](engine::LogSeverity severity, std::string_view line) {
            if (severity == engine::LogSeverity::Warning) warnings.emplace_back(line);
        });
    gallery->AddComponent<AsksForScreenshot>();
    // The refusal is a warning, not an error, so the script itself still passes.
    EXPECT_EQ(Failure("frames 2"), "");
    engine::SetLogSink(previous);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"cannot write " + (dir / "Screenshots/shot.png").string() +
                                       ": this headless run draws no pictures"});
}

} // namespace
