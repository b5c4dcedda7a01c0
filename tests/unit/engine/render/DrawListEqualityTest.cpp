/*
 * Checks that SameDrawing tells two draw lists apart after one small change and accepts equal
 * ones. Each parameterised case edits a fresh copy of the same sample frame in one place and
 * compares it with an untouched copy.
 */
#include "engine/render/DrawListEquality.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <ostream>

namespace {

using namespace engine;

// The order matters: the changes below reach commands by index, for example 3 for the text and 5
// for the scale push. Inserting or moving a command shifts those indices, and std::get throws when
// the kind at an index is not the one asked for.
DrawList Sample()
{
    DrawList list;
    list.Add(FillRectCommand{{0, 0, 720, 100}, {10, 20, 30, 255}, 8});
    list.Add(PushClipCommand{{0, 0, 720, 50}});
    list.Add(ImageCommand{{5, 5, 40, 40}, "Icons/cash", {255, 255, 255, 200}, 0});
    list.Add(TextCommand{{10, 10}, "现金", 28, {255, 255, 255, 255}});
    list.Add(PopClipCommand{});
    list.Add(PushScaleCommand{{360, 50}, 0.95f});
    list.Add(FillRectCommand{{60, 0, 600, 100}, {10, 20, 30, 255}, 8});
    list.Add(PopScaleCommand{});
    return list;
}

struct Change {
    std::string what;
    std::function<void(DrawList&)> apply;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.what;
}

class DrawListChange : public testing::TestWithParam<Change> {};

TEST_P(DrawListChange, MakesTheFrameDifferent)
{
    DrawList changed = Sample();
    GetParam().apply(changed);
    EXPECT_FALSE(SameDrawing(Sample(), changed));
}

// A field added to a command needs a case here, or a comparison that ignores it still passes.
// "scale kind" swaps one pop for another at index 7, so only the command's type differs; "count"
// leaves seven equal commands against eight.
INSTANTIATE_TEST_SUITE_P(
    EveryField, DrawListChange,
    testing::Values(
        Change{"clear", [](DrawList& l) { l.clear.g = 0; }},
        Change{"fill rect",
               [](DrawList& l) { std::get<FillRectCommand>(l.commands[0]).rect.w = 719; }},
        Change{"fill colour",
               [](DrawList& l) { std::get<FillRectCommand>(l.commands[0]).color.a = 254; }},
        Change{"fill radius",
               [](DrawList& l) { std::get<FillRectCommand>(l.commands[0]).radius = 0; }},
        Change{"clip", [](DrawList& l) { std::get<PushClipCommand>(l.commands[1]).rect.h = 51; }},
        Change{"picture",
               [](DrawList& l) { std::get<ImageCommand>(l.commands[2]).picture = "Icons/debt"; }},
        Change{"tint", [](DrawList& l) { std::get<ImageCommand>(l.commands[2]).tint.a = 201; }},
        Change{"text", [](DrawList& l) { std::get<TextCommand>(l.commands[3]).text = "存款"; }},
        Change{"text origin",
               [](DrawList& l) { std::get<TextCommand>(l.commands[3]).origin.x = 11; }},
        Change{"font size",
               [](DrawList& l) { std::get<TextCommand>(l.commands[3]).fontSize = 30; }},
        Change{"kind", [](DrawList& l) { l.commands[4] = PushClipCommand{}; }},
        // A dialog growing into place changes nothing but its scale from frame to frame.
        Change{"scale",
               [](DrawList& l) { std::get<PushScaleCommand>(l.commands[5]).scale = 0.96f; }},
        Change{"scale centre",
               [](DrawList& l) { std::get<PushScaleCommand>(l.commands[5]).centre.y = 51; }},
        Change{"scale kind", [](DrawList& l) { l.commands[7] = PopClipCommand{}; }},
        Change{"count", [](DrawList& l) { l.commands.pop_back(); }}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, so "fill rect" becomes "fill_rect". The
        // results must also be unique within the suite.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The counterpart to the changes above: a SameDrawing that returned false for everything would
// pass all of those cases and fail here.
TEST(DrawListEquality, SameCommandsAreTheSameDrawing)
{
    EXPECT_TRUE(SameDrawing(Sample(), Sample()));
    EXPECT_TRUE(SameDrawing(DrawList{}, DrawList{}));
}

} // namespace
