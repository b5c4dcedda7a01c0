/*
 * Presents small lists of drawing commands to an OffscreenBackend and checks the picture pixel by
 * pixel, and the work it took by the backend's counters. Frame turns commands into a list, Present
 * draws it, and PixelAt, Inked, InkBox or Stats tell what came of it. Reads show the last frame
 * presented, so each check has to follow its own Present. The fixture's resources are rooted in a
 * temporary folder, which lets a test save a screenshot there and draw it again as a picture.
 */
#include "engine/platform/sdl/OffscreenBackend.h"
#include "support/LoggedErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// What shows where nothing is drawn, since Frame leaves the list's clear colour at its default.
// Pixels are compared exactly, so this has to match that default.
constexpr Color background{24, 26, 33, 255};
constexpr Color red{220, 30, 30, 255};
constexpr Color white{255, 255, 255, 255};

class OffscreenBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("fortydays-offscreen-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "Pictures");
        resources.SetRoots({dir});
    }
    void TearDown() override { fs::remove_all(dir); }

    static DrawList Frame(std::initializer_list<DrawCommand> commands)
    {
        DrawList list;
        list.commands = commands;
        return list;
    }

    // Whether any pixel of the area differs from the background.
    static bool Inked(const OffscreenBackend& backend, Rect area)
    {
        // The far edge is left out when it is a whole number, but a pixel that it cuts is taken
        // in: from x 100 with a width of 118.5, the last column is 218.
        for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y)
            for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x)
                if (backend.PixelAt(x, y) != background) return true;
        return false;
    }

    // The smallest rectangle holding every pixel of the area that differs from the
    // background (w 0 when none does).
    static Rect InkBox(const OffscreenBackend& backend, Rect area)
    {
        // The box starts inside out, so the first inked pixel sets all four bounds. An x1 still at
        // -1 means that no pixel was inked.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y)
            for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x)
                if (backend.PixelAt(x, y) != background) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0) return {};
        // The bounds include both ends, hence the added one: columns 100 to 219 are 120 wide.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }

    fs::path dir;
    Resources resources;
};

TEST_F(OffscreenBackendTest, FillsRectanglesWithRoundedCornersAndBlendsOpacity)
{
    OffscreenBackend backend(resources);
    backend.Present(Frame({FillRectCommand{{100, 100, 200, 100}, red, 0},
                           FillRectCommand{{100, 300, 200, 100}, red, 40},
                           FillRectCommand{{100, 500, 200, 100}, {255, 255, 255, 128}, 0}}));
    EXPECT_EQ(backend.PixelAt(100, 100), red);
    // The far edges are exclusive: 100 + 200 = 300, so column 299 is the last one filled and 300
    // is background.
    EXPECT_EQ(backend.PixelAt(299, 199), red);
    EXPECT_EQ(backend.PixelAt(300, 150), background);
    // The rounded rectangle's corner pixel lies outside the arc; its middle is filled.
    EXPECT_EQ(backend.PixelAt(101, 301), background);
    EXPECT_EQ(backend.PixelAt(200, 350), red);
    // The arcs of radius 40 end at row 340, so at row 350 the left edge is straight again.
    EXPECT_EQ(backend.PixelAt(101, 350), red);
    // Half-transparent white over the background lands halfway between the two.
    const Color half = backend.PixelAt(200, 550);
    // The whole-number average is 139, while blending at 128/255 gives about 140. The tolerance
    // covers such rounding.
    EXPECT_NEAR(half.r, (255 + 24) / 2, 2);
    EXPECT_NEAR(half.b, (255 + 33) / 2, 2);
}

TEST_F(OffscreenBackendTest, ClipsLimitDrawingAndNestByIntersection)
{
    OffscreenBackend backend(resources);
    // The first two clips share only the 360 by 200 area at the top left: (400, 10) falls outside
    // the first and (10, 300) outside the second. Four pops answer three pushes, so the last one
    // finds no clip to remove.
    backend.Present(
        Frame({PushClipCommand{{0, 0, 360, 1280}}, PushClipCommand{{0, 0, 720, 200}},
               FillRectCommand{{0, 0, 720, 1280}, red, 0}, PopClipCommand{},
               // Disjoint with the outer clip: nothing at all may show.
               PushClipCommand{{400, 400, 100, 100}}, FillRectCommand{{0, 0, 720, 1280}, white, 0},
               PopClipCommand{}, PopClipCommand{}, PopClipCommand{},
               FillRectCommand{{700, 1260, 20, 20}, white, 0}}));
    EXPECT_EQ(backend.PixelAt(10, 10), red);
    EXPECT_EQ(backend.PixelAt(400, 10), background);
    EXPECT_EQ(backend.PixelAt(10, 300), background);
    EXPECT_EQ(backend.PixelAt(450, 450), background);
    // An unbalanced pop leaves the canvas drawable.
    EXPECT_EQ(backend.PixelAt(710, 1270), white);
}

// A square halved around its centre covers the middle quarter of its place, and the scale
// ends at its pop. Text under a scale is its own raster stretched into the scaled box: it
// shrinks around the centre as the shapes do and is not rasterised again.
TEST_F(OffscreenBackendTest, AScaleShrinksShapesAndTextAroundItsCentre)
{
    OffscreenBackend backend(resources);
    // A coordinate p lands at 200 + (p - 200) * 0.5, so the square from 100 to 300 covers 150 to
    // 250. That puts 160 and 245 inside, 145 and 255 outside.
    backend.Present(
        Frame({PushScaleCommand{{200, 200}, 0.5f}, FillRectCommand{{100, 100, 200, 200}, red, 24},
               PopScaleCommand{}, FillRectCommand{{400, 100, 100, 100}, white, 0}}));
    EXPECT_EQ(backend.PixelAt(200, 200), red);
    EXPECT_EQ(backend.PixelAt(160, 200), red);
    EXPECT_EQ(backend.PixelAt(200, 245), red);
    for (const auto& [x, y] : {std::pair{145, 200}, {255, 200}, {200, 145}, {200, 255}, {110, 110}})
        EXPECT_EQ(backend.PixelAt(x, y), background) << x << "," << y;
    // The corners are rounded at the scaled radius: 12 pixels, not 24.
    EXPECT_EQ(backend.PixelAt(151, 151), background);
    // Tells the two radii apart: this pixel is about 8 from the centre of a 12-pixel arc, so
    // filled, but would be about 25 from that of a 24-pixel arc, so empty.
    EXPECT_EQ(backend.PixelAt(156, 156), red);
    EXPECT_EQ(backend.PixelAt(400, 100), white);
    EXPECT_EQ(backend.PixelAt(499, 199), white);

    const TextCommand text{{100, 400}, "四十天", 40, white};
    // Ten pixels wider than the line box on each side, so ink that hangs over its edge is still
    // measured.
    const Rect area{90, 390, backend.Metrics().Width("四十天", 40) + 20,
                    backend.Metrics().LineHeight(40) + 20};
    backend.Present(Frame({text}));
    const Rect full = InkBox(backend, area);
    // Three characters at size 40 should be about 120 wide. Much less ink would make the
    // comparison of halves below meaningless.
    ASSERT_GT(full.w, 60);
    const int64_t rasterised = backend.Stats().textRasterised;
    // The centre of the ink, not of the line box: only then does the halved ink stay centred on
    // the same point.
    const Vec2 centre = full.Center();
    backend.Present(Frame({PushScaleCommand{centre, 0.5f}, text, PopScaleCommand{}}));
    // The counter only grows, so an equal value means the scaled frame made no new raster.
    EXPECT_EQ(backend.Stats().textRasterised, rasterised);
    const Rect half = InkBox(backend, area);
    EXPECT_NEAR(half.w, full.w / 2, 2);
    EXPECT_NEAR(half.h, full.h / 2, 2);
    EXPECT_NEAR(half.Center().x, centre.x, 1.5);
    EXPECT_NEAR(half.Center().y, centre.y, 1.5);
}

TEST_F(OffscreenBackendTest, ChineseTextIsDrawnInItsLineBoxAndMeasuredFromTheFont)
{
    OffscreenBackend backend(resources);
    TextMetrics& metrics = backend.Metrics();
    const float width = metrics.Width("四十天", 40);
    EXPECT_NEAR(width, 120, 12); // CJK characters are about one em wide
    // A digit must come out narrower than one Chinese character, which a fixed width per character
    // would not give.
    EXPECT_LT(metrics.Width("1", 40), width / 3);
    const float line = metrics.LineHeight(40);
    EXPECT_GE(line, 40);
    EXPECT_LE(line, 60);
    backend.Present(Frame({TextCommand{{100, 100}, "四十天", 40, white}}));
    EXPECT_TRUE(Inked(backend, {100, 100, width, line}));
    // The strips beside and below the box start 2 pixels out, so a softened glyph edge does not
    // count as ink outside it.
    EXPECT_FALSE(Inked(backend, {100 + width + 2, 100, 50, line}));
    EXPECT_FALSE(Inked(backend, {100, 100 + line + 2, width, 20}));
}

TEST_F(OffscreenBackendTest, UnchangedTextIsNotRasterisedAgain)
{
    OffscreenBackend backend(resources);
    // The first argument moves only the red bar and the second changes only the middle text, so
    // each Present below varies one thing.
    auto frame = [](float y, const char* second) {
        return Frame({FillRectCommand{{0, y, 720, 80}, red, 12},
                      TextCommand{{20, 20}, "现金", 28, white},
                      TextCommand{{20, 80}, second, 28, white},
                      TextCommand{{20, 140}, "现金", 28, {255, 255, 255, 100}}});
    };
    backend.Present(frame(0, "存款"));
    EXPECT_EQ(backend.Stats().textRasterised, 2); // the faded run reuses the opaque one
    backend.Present(frame(0, "存款"));
    // A list equal to the last one is not drawn at all, which is why framesDrawn is 2 and not 3
    // after the next Present.
    EXPECT_EQ(backend.Stats().framesSkipped, 1);
    backend.Present(frame(300, "存款")); // the picture changed, none of its text did
    EXPECT_EQ(backend.Stats().framesDrawn, 2);
    EXPECT_EQ(backend.Stats().textRasterised, 2);
    backend.Present(frame(300, "欠款"));
    // Only the new word is added, 2 + 1; the other runs still come from the cache.
    EXPECT_EQ(backend.Stats().textRasterised, 3);
}

TEST_F(OffscreenBackendTest, CacheOverItsBudgetDropsOldRunsButNeverTheFrameOnScreen)
{
    OffscreenBackend backend(resources);
    // Twenty big runs are more than half the cache's budget; two such frames exceed it.
    auto frame = [](const std::string& prefix, float y) {
        DrawList list;
        // This bar makes two lists with the same text differ. Without it the second would be
        // skipped as unchanged, and the check on its text would prove nothing.
        list.commands.push_back(FillRectCommand{{0, y, 10, 10}, red, 0});
        // The number in each string makes twenty separate runs, where equal strings would share
        // one raster.
        for (int i = 0; i < 20; ++i)
            list.commands.push_back(TextCommand{{0, static_cast<float>(i) * 60},
                                                prefix + std::to_string(i) + "：四十天里发大财",
                                                96,
                                                white});
        return list;
    };
    backend.Present(frame("甲", 0));
    backend.Present(frame("乙", 0));
    EXPECT_GT(backend.Stats().textEvicted, 0);
    const int64_t rasterised = backend.Stats().textRasterised;
    backend.Present(frame("乙", 100)); // the frame just shown kept all its runs
    EXPECT_EQ(backend.Stats().textRasterised, rasterised);
    backend.Present(frame("甲", 100)); // the older ones went
    // Only an increase is asked for, since how many of the older runs were dropped depends on the
    // budget and the font.
    EXPECT_GT(backend.Stats().textRasterised, rasterised);
}

TEST_F(OffscreenBackendTest, ScreenshotIsAPngOfTheFrameWrittenWithoutLeftovers)
{
    ExpectErrorLog("no frame has been drawn yet for the screenshot");
    // The Shots folder does not exist yet, so saving has to create it.
    const fs::path shot = dir / "Pictures" / "Shots" / "frame.png";
    {
        // This backend ends with the block, so the picture read below can come only from the file
        // and not from anything it held in memory.
        OffscreenBackend backend(resources);
        EXPECT_FALSE(backend.SaveScreenshot(shot)); // nothing drawn yet
        backend.Present(Frame({FillRectCommand{{0, 0, 360, 1280}, red, 0}}));
        ASSERT_TRUE(backend.SaveScreenshot(shot));
    }
    EXPECT_TRUE(fs::exists(shot));
    // The suffix is added to the whole name, giving frame.png.part.
    EXPECT_FALSE(fs::exists(fs::path(shot) += ".part"));
    // Read back as a picture resource and drawn 1:1, it shows the same pixels.
    OffscreenBackend reader(resources);
    // The place is as large as the canvas, so no scaling blurs the edge at x 360 between red and
    // background.
    reader.Present(Frame({ImageCommand{{0, 0, 720, 1280}, "Pictures/Shots/frame", white, 0}}));
    EXPECT_EQ(reader.Stats().picturesLoaded, 1);
    EXPECT_EQ(reader.PixelAt(100, 600), red);
    EXPECT_EQ(reader.PixelAt(600, 600), background);
}

TEST_F(OffscreenBackendTest, PicturesAreTintedAndMissingOnesDrawNothing)
{
    const fs::path shot = dir / "Pictures" / "white.png";
    {
        OffscreenBackend backend(resources);
        DrawList list;
        // An empty list cleared to white gives an all-white picture, and white times a tint is
        // exactly the tint.
        list.clear = white;
        backend.Present(list);
        ASSERT_TRUE(backend.SaveScreenshot(shot));
    }
    OffscreenBackend backend(resources);
    backend.Present(Frame({ImageCommand{{0, 0, 100, 100}, "Pictures/white", red, 0},
                           ImageCommand{{200, 0, 100, 100}, "Pictures/white", red, 30},
                           ImageCommand{{400, 0, 100, 100}, "Pictures/none", white, 0}}));
    EXPECT_EQ(backend.PixelAt(50, 50), red);
    EXPECT_EQ(backend.PixelAt(250, 50), red);
    // With a radius of 30 this pixel lies outside the corner's arc, so a tinted picture is rounded
    // as a filled rectangle is.
    EXPECT_EQ(backend.PixelAt(201, 1), background);
    EXPECT_EQ(backend.PixelAt(450, 50), background);
}

TEST_F(OffscreenBackendTest, ScreenshotIntoAnImpossiblePlaceFailsAndLeavesNoFile)
{
    ExpectErrorLog("cannot create the folder for the screenshot");
    OffscreenBackend backend(resources);
    // Even an empty frame counts as drawn, so the failure below comes from the folder and not from
    // a missing frame.
    backend.Present(Frame({}));
    const fs::path blocker = dir / "file";
    {
        // A plain file where a folder is needed stops the folder from being created whatever
        // rights the user has. The stream closes at the end of the statement, so the file is there
        // before the save.
        std::ofstream(blocker) << "x";
    }
    EXPECT_FALSE(backend.SaveScreenshot(blocker / "shot.png"));
    EXPECT_FALSE(fs::exists(blocker / "shot.png.part"));
}

} // namespace
