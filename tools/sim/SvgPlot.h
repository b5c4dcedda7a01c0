#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A picture of score distributions, one row per bot: a histogram on a signed logarithmic
// axis (scores run from minus a few hundred thousand to many millions), with the 10th,
// 50th and 90th percentiles marked and zero drawn across.
class SvgPlot {
public:
    using Row = std::pair<std::string, std::vector<int32_t>>;

    static std::string Render(const std::vector<Row>& rows);
    // Where a score sits on the axis: 0 at 0, one unit per decade beyond 1,000 either way.
    static double Axis(double score);
};
