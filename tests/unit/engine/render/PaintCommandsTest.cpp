#include "engine/render/PaintCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes down where each command would be painted, as a backend's painter sees it.
struct RecordingPainter {
    void PushClip(const Rect& rect) { clips.push_back(rect); }
    void PopClip() {}
    bool ClipIsEmpty() const { return false; }
    void Fill(const FillRectCommand& c, const PaintScale& s)
    {
        fills.push_back(s.Apply(c.rect));
        radii.push_back(c.radius * s.scale);
    }
    void Picture(const ImageCommand& c, const PaintScale& s)
    {
        pictures.push_back(s.Apply(c.rect));
    }
    void Text(const TextCommand& c, const PaintScale& s)
    {
        origins.push_back(s.Apply(c.origin));
        stretches.push_back(s.scale);
    }

    std::vector<Rect> clips, fills, pictures;
    std::vector<float> radii, stretches;
    std::vector<Vec2> origins;
};

// Scales nest: a half-size scale around a card's corner inside a double-size one around
// another point leaves the card its size, moved. Clips inside a scale are scaled with
// what they clip; a pop returns to the enclosing scale and an unbalanced one changes
// nothing.
TEST(PaintCommandsTest, ScalesNestAndReachEveryKindOfCommand)
{
    DrawList list;
    list.Add(PushScaleCommand{{50, 0}, 2});
    list.Add(PushScaleCommand{{100, 100}, 0.5f});
    list.Add(FillRectCommand{{100, 100, 100, 60}, {}, 20});
    list.Add(PushClipCommand{{120, 120, 40, 40}});
    list.Add(ImageCommand{{110, 110, 10, 10}, "Icons/cash", {}, 0});
    list.Add(PopClipCommand{});
    list.Add(TextCommand{{140, 100}, "现金", 28, {}});
    list.Add(PopScaleCommand{});
    list.Add(FillRectCommand{{10, 10, 5, 5}, {}, 0});
    list.Add(PopScaleCommand{});
    list.Add(PopScaleCommand{});
    list.Add(FillRectCommand{{10, 10, 5, 5}, {}, 0});

    RecordingPainter painter;
    PaintCommands(list, painter);
    EXPECT_EQ(painter.fills,
              (std::vector<Rect>{{150, 200, 100, 60}, {-30, 20, 10, 10}, {10, 10, 5, 5}}));
    EXPECT_EQ(painter.radii, (std::vector<float>{20, 0, 0}));
    EXPECT_EQ(painter.clips, (std::vector<Rect>{{170, 220, 40, 40}}));
    EXPECT_EQ(painter.pictures, (std::vector<Rect>{{160, 210, 10, 10}}));
    EXPECT_EQ(painter.origins, (std::vector<Vec2>{{190, 200}}));
    EXPECT_EQ(painter.stretches, (std::vector<float>{1}));
}

} // namespace
