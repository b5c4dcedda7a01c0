#include "engine/platform/sdl/WindowGeometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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

} // namespace
