#include "engine/platform/sdl/WindowGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace {

using engine::WindowGeometry;
namespace fs = std::filesystem;

class WindowGeometryTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("fortydays-geometry-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(WindowGeometryTest, RemembersSizeAndPlace)
{
    const WindowGeometry saved{120, -40, 600, 1066};
    ASSERT_TRUE(saved.Save(dir / "window.txt"));
    const auto loaded = WindowGeometry::Load(dir / "window.txt");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, 120);
    EXPECT_EQ(loaded->y, -40);
    EXPECT_EQ(loaded->width, 600);
    EXPECT_EQ(loaded->height, 1066);
    EXPECT_FALSE(fs::exists(dir / "window.txt.part"));
}

TEST_F(WindowGeometryTest, NonsenseIsForgotten)
{
    for (const char* text :
         {"", "1 2 3", "0 0 10 800", "0 0 450 999999", "a b c d", "99999999 0 450 800"}) {
        std::ofstream(dir / "window.txt") << text;
        EXPECT_FALSE(WindowGeometry::Load(dir / "window.txt")) << text;
    }
    EXPECT_FALSE(WindowGeometry::Load(dir / "missing.txt"));
}

// What stands in the file's place must be a small regular file: a FIFO would stall the
// start until something wrote to it, a device or a huge file would be read without end.
TEST_F(WindowGeometryTest, OnlyASmallRegularFileIsRead)
{
    struct Case {
        const char* name;
        void (*plant)(const fs::path& file);
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); }},
        {"folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"huge file",
         [](const fs::path& file) {
             std::ofstream out(file);
             out << "10 20 450 800";
             out << std::string(1 << 20, ' ');
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "window.txt");
        c.plant(dir / "window.txt");
        EXPECT_FALSE(WindowGeometry::Load(dir / "window.txt")) << c.name;
    }
    // A symlink to a good file is the file.
    std::ofstream(dir / "kept.txt") << "10 20 450 800\n";
    fs::remove_all(dir / "window.txt");
    fs::create_symlink(dir / "kept.txt", dir / "window.txt");
    EXPECT_TRUE(WindowGeometry::Load(dir / "window.txt"));
}

TEST_F(WindowGeometryTest, NothingPlantedWhereItWritesStallsOrRedirectsTheSave)
{
    ASSERT_EQ(::mkfifo((dir / "window.txt.part").c_str(), 0644), 0);
    std::ofstream(dir / "other.txt") << "other";
    fs::create_symlink(dir / "other.txt", dir / "window.txt.tmp");
    ASSERT_TRUE((WindowGeometry{10, 20, 450, 800}.Save(dir / "window.txt")));
    const auto loaded = WindowGeometry::Load(dir / "window.txt");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->y, 20);
    std::ifstream other(dir / "other.txt");
    std::string text;
    other >> text;
    EXPECT_EQ(text, "other");
}

TEST_F(WindowGeometryTest, UnwritablePlaceIsReportedNotThrown)
{
    EXPECT_FALSE((WindowGeometry{0, 0, 450, 800}.Save(dir / "no" / "such" / "window.txt")));
}

TEST(WindowGeometry, AFirstWindowTallerThanTheUsableAreaShrinksKeepingItsShape)
{
    using engine::WindowGeometry;
    // 1366x768 less a 40-pixel panel: 800 tall does not fit.
    EXPECT_EQ(WindowGeometry::FitUsable(450, 800, 1366, 728), std::make_pair(382, 680));
    EXPECT_EQ(WindowGeometry::FitUsable(450, 800, 1920, 1040), std::make_pair(450, 800));
    EXPECT_EQ(WindowGeometry::FitUsable(450, 800, 300, 2000), std::make_pair(300, 533));
    EXPECT_EQ(WindowGeometry::FitUsable(450, 800, 0, 0), std::make_pair(450, 800));
}

struct ClampCase {
    const char* name;
    WindowGeometry remembered;
    WindowGeometry kept;
};

// On a 1920x1040 area at 0,0 (a 1920x1080 screen less a 40-pixel panel), room 992 pixels
// tall below the title bar.
TEST(WindowGeometry, ARememberedPlaceIsKeptOnTheAreaOfItsDisplay)
{
    const ClampCase cases[] = {
        {"inside stays", {100, 50, 450, 800}, {100, 50, 450, 800}},
        {"right edge off", {1700, 50, 450, 800}, {1470, 50, 450, 800}},
        {"above the top", {100, -300, 450, 800}, {100, 0, 450, 800}},
        {"below the bottom", {100, 900, 450, 800}, {100, 192, 450, 800}},
        {"taller than the area", {0, 0, 900, 1600}, {0, 0, 558, 992}},
        {"huge and far off", {5000, 5000, 16000, 16000}, {928, 0, 992, 992}},
    };
    for (const ClampCase& c : cases) {
        const WindowGeometry kept = c.remembered.ClampedTo(0, 0, 1920, 1040);
        EXPECT_EQ((std::array{kept.x, kept.y, kept.width, kept.height}),
                  (std::array{c.kept.x, c.kept.y, c.kept.width, c.kept.height}))
            << c.name;
    }
    // A second display to the right, its area starting at 1920,0.
    const WindowGeometry right = WindowGeometry{3700, 10, 450, 800}.ClampedTo(1920, 0, 1280, 1024);
    EXPECT_EQ((std::array{right.x, right.y}), (std::array{2750, 10}));
}

// A window manager puts a new window's frame at the place asked and its content inside
// the frame; the content's place is what the window reports. Remembering the frame's place
// brings the window back where it was, start after start.
TEST_F(WindowGeometryTest, ThePlaceRestoredIsThePlaceSavedUnderAFrame)
{
    constexpr int frameLeft = 1, frameTop = 20;
    WindowGeometry asked{288, 320, 450, 800};
    for (int start = 0; start < 3; ++start) {
        const int contentX = asked.x + frameLeft, contentY = asked.y + frameTop;
        WindowGeometry quit = asked;
        std::tie(quit.x, quit.y) =
            WindowGeometry::PlaceOfFrame(contentX, contentY, frameLeft, frameTop);
        ASSERT_TRUE(quit.Save(dir / "window.txt"));
        const auto next = WindowGeometry::Load(dir / "window.txt");
        ASSERT_TRUE(next);
        EXPECT_EQ((std::array{next->x, next->y}), (std::array{288, 320})) << "start " << start;
        asked = *next;
    }
    // Without a frame, the content's place is the window's.
    EXPECT_EQ(WindowGeometry::PlaceOfFrame(288, 320, 0, 0), std::make_pair(288, 320));
}

} // namespace
