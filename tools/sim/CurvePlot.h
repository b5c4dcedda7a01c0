#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A picture of net worth day by day, one panel per policy: the median of its games and the
// band from their 10th to their 90th percentile, on the same signed logarithmic axis as
// the score distributions (SvgPlot::Axis). A game that ended early keeps its last worth.
class CurvePlot {
public:
    // A policy's name and, for each game, its worth at the end of each day played.
    using Row = std::pair<std::string, std::vector<std::vector<int32_t>>>;

    static std::string Render(const std::vector<Row>& rows, int32_t days);
    // The nearest-rank percentiles 10, 50 and 90 of each day's worth over the games.
    static std::vector<std::array<int32_t, 3>> Bands(const Row& row, int32_t days);
};
