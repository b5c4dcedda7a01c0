#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Approximate metrics: a digit is half an em wide.
TEST(TextFit, AnUnwrappedTextShrinksToItsBoxButNotBelowItsSmallestSize)
{
    engine::ApproximateTextMetrics metrics;
    engine::Text text;
    text.fontSize = 40;
    text.minFontSize = 20;
    text.wrap = false;
    text.SetText("1234");
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 200), 40);
    EXPECT_TRUE(text.Fits(metrics, 200));
    text.SetText("1234567890");
    // Ten digits at size 40 are 200 wide; a box of 160 needs 40 * 160 / 200 = 32.
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 160), 32);
    EXPECT_TRUE(text.Fits(metrics, 160));
    text.SetText("12345678901234567890");
    // Twenty digits would need size 16, below the minimum of 20, so the size stops there and the
    // text overflows.
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 160), 20);
    EXPECT_FALSE(text.Fits(metrics, 160));
    // A minimum of 0 turns shrinking off.
    text.minFontSize = 0;
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 160), 40);
}

} // namespace

namespace {

// An output that shows the canvas small raises every size to its floor; a number squeezed
// into its box goes down to the squeezable floor and runs past its box below that.
TEST(TextFit, NoTextIsSetBelowTheOutputsSmallestLegibleSize)
{
    engine::ApproximateTextMetrics metrics;
    metrics.SetSmallest(30, 26);
    engine::Text text;
    text.wrap = false;
    text.SetText("1234");
    text.fontSize = 20;
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 200), 30);
    text.fontSize = 40;
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 200), 40);
    text.minFontSize = 20;
    text.SetText("12345678901234567890");
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 160), 26);
    EXPECT_FALSE(text.Fits(metrics, 160));
    metrics.SetSmallest(0, 0);
    EXPECT_FLOAT_EQ(text.FittedSize(metrics, 160), 20);
}

} // namespace
