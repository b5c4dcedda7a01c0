// The net-worth curves: each day's percentiles over the games, a game that ended early
// counting with the worth it ended at.

#include "CurvePlot.h"

#include <gtest/gtest.h>

namespace {

TEST(CurvePlotTest, AGameThatEndedEarlyKeepsItsLastWorth)
{
    const CurvePlot::Row row{"p", {{-10, 5, 40}, {-10, -20}, {-10, 0, 30}}};
    const auto bands = CurvePlot::Bands(row, 3);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0], (std::array<int32_t, 3>{-10, -10, -10}));
    EXPECT_EQ(bands[1], (std::array<int32_t, 3>{-20, 0, 5}));
    // The second game's -20 still counts on the third day.
    EXPECT_EQ(bands[2], (std::array<int32_t, 3>{-20, 30, 40}));
}

TEST(CurvePlotTest, NoGamesDrawNoBand)
{
    EXPECT_TRUE(CurvePlot::Bands({"p", {}}, 40).empty());
    EXPECT_NE(CurvePlot::Render({{"p", {}}}, 40).find("</svg>"), std::string::npos);
}

} // namespace
