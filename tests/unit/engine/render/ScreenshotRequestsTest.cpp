/*
 * Queues screenshot names on an engine, lets WriteRequestedScreenshots work through them, and
 * checks which paths reach a backend that records them and writes nothing. Each test starts from a
 * data folder with an outside folder beside it, so a write that leaves the data folder would show.
 * A log sink gathers the lines logged meanwhile, which lets a test count refusals as well as
 * missing pictures.
 */
#include "engine/render/ScreenshotRequests.h"

#include "engine/core/Log.h"
#include "engine/render/TextMetrics.h"
#include "support/LoggedErrors.h"

#include "unit/StubBackend.h"
#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A backend that records where it is asked to write its pictures.
class ShotRecorder : public StubBackend {
public:
    // Reports success without touching the disk, so a folder found afterwards was made by the code
    // under test and not by the backend.
    bool SaveScreenshot(const fs::path& file) override
    {
        written.push_back(file);
        return true;
    }

    std::vector<fs::path> written;
};

class ScreenshotRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        // The sink holds this fixture's address, so TearDown has to put the previous sink back
        // before the fixture is gone. Severity is dropped: a line of any severity counts as an
        // error here.
        previous = engine::SetLogSink(
            [this](engine::LogSeverity, std::string_view line) { errors.emplace_back(line); });
    }
    // Also called between the cases of one test. remove_all deletes a planted link itself and not
    // what it points to, and clearing the errors makes their count belong to one case.
    void Reset()
    {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "outside");
        errors.clear();
    }
    void TearDown() override
    {
        engine::SetLogSink(previous);
        fs::remove_all(root);
    }

    const fs::path root = TestDir("screenshots");
    engine::LogSink previous;
    std::vector<std::string> errors;
};

TEST_F(ScreenshotRequestsTest, ARelativeNameIsWrittenOnceBeneathTheDataFolder)
{
    engine::Engine eng({root / "data", {}, 1});
    ShotRecorder backend;
    eng.RequestScreenshot("Screenshots/shot.png");
    engine::WriteRequestedScreenshots(eng, backend);
    // Comparing the whole list shows that one request gives one write, not merely that the path is
    // among them.
    EXPECT_EQ(backend.written, (std::vector<fs::path>{root / "data" / "Screenshots/shot.png"}));
    EXPECT_TRUE(fs::is_directory(root / "data" / "Screenshots"));
    EXPECT_TRUE(errors.empty());
}

// The save refuses to follow a link out of the data folder; so do screenshots.
TEST_F(ScreenshotRequestsTest, AFolderPlantedAsALinkOrAFileIsNotWrittenThrough)
{
    ExpectErrorLog("no screenshot is written into");
    ExpectErrorLog("no screenshot is written outside the data folder: ../outside/shot.png");
    struct Case {
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& outside);
    };
    const Case cases[] = {
        {"a link to a folder outside",
         [](const fs::path& at, const fs::path& outside) {
             fs::create_directory_symlink(outside, at);
         }},
        {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; }},
    };
    for (const Case& c : cases) {
        Reset();
        c.plant(root / "data" / "Screenshots", root / "outside");
        engine::Engine eng({root / "data", {}, 1});
        ShotRecorder backend;
        eng.RequestScreenshot("Screenshots/shot.png");
        eng.RequestScreenshot("../outside/shot.png");
        engine::WriteRequestedScreenshots(eng, backend);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(backend.written.empty()) << c.name << ": " << backend.written.front();
        // Two requests, two refusals: one for the planted folder and one for the name that climbs
        // out.
        EXPECT_EQ(errors.size(), 2u) << c.name;
        EXPECT_TRUE(fs::is_empty(root / "outside")) << c.name;
    }
}

} // namespace
