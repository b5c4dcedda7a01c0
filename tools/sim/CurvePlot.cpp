/*
 * Draws one SVG panel per row, stacked downwards: grid lines, the 10th to 90th percentile band,
 * the median line over it and the day labels. Render takes each row's figures from Bands, then
 * maps days and worths to pixels with X and Y, moving the panel's top down after each row.
 */
#include "CurvePlot.h"

#include "Summary.h"
#include "SvgPlot.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr double Left = 60, Right = 20, Top = 30, PanelHeight = 180, Gap = 40, Width = 760;
constexpr double AxisMin = -3.5, AxisMax = 4.6; // about -300 k to 4 M

double Y(double worth, double top)
{
    // The share of the axis is clamped, so a worth beyond either end is drawn on the panel's edge
    // instead of running into its neighbour. SVG's y grows downwards, hence the subtraction from
    // the bottom.
    const double t = (SvgPlot::Axis(worth) - AxisMin) / (AxisMax - AxisMin);
    return top + PanelHeight - std::clamp(t, 0.0, 1.0) * PanelHeight;
}

double X(int32_t day, int32_t days)
{
    // Day 1 falls on the left margin and the last day on the right one: with 40 days, day 40 gives
    // 60 + 680 * 39 / 39 = 740. The floor of 1 avoids dividing by zero when there is a single day.
    return Left + (Width - Left - Right) * (day - 1) / std::max(1.0, days - 1.0);
}

} // namespace

std::vector<std::array<int32_t, 3>> CurvePlot::Bands(const Row& row, int32_t days)
{
    std::vector<std::array<int32_t, 3>> bands;
    for (int32_t day = 1; day <= days; ++day) {
        std::vector<int32_t> worth;
        // A game shorter than `day` gives its last entry: for day 5 and a game of 3 days the index
        // is min(5, 3) - 1 = 2. Games with no entries are left out.
        for (const std::vector<int32_t>& game : row.second)
            if (!game.empty())
                worth.push_back(game[static_cast<size_t>(std::min<int32_t>(
                                         day, static_cast<int32_t>(game.size()))) -
                                     1]);
        // Happens only when no game has an entry, so the result is then empty; it also keeps
        // Percentile from being asked about an empty list.
        if (worth.empty()) break;
        bands.push_back({*Summary::Percentile(worth, 10), *Summary::Percentile(worth, 50),
                         *Summary::Percentile(worth, 90)});
    }
    return bands;
}

std::string CurvePlot::Render(const std::vector<Row>& rows, int32_t days)
{
    // Two rows give 30 + 2 * (180 + 40) = 470.
    const double height = Top + rows.size() * (PanelHeight + Gap);
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << Width << "' height='" << height
        << "' font-family='sans-serif' font-size='11'>\n<rect width='100%' height='100%' "
           "fill='white'/>\n";
    double top = Top;
    for (const Row& row : rows) {
        const auto bands = Bands(row, days);
        svg << "<text x='" << Left << "' y='" << top - 8 << "' font-size='13'>" << row.first
            << ": net worth by day, median and 10th to 90th percentile</text>\n";
        for (const double tick : {-1e5, 0.0, 1e4, 1e5, 1e6}) {
            const double y = Y(tick, top);
            svg << "<line x1='" << Left << "' y1='" << y << "' x2='" << Width - Right << "' y2='"
                << y << "' stroke='" << (tick == 0 ? "#888" : "#ddd") << "'/>\n<text x='"
                << Left - 6 << "' y='" << y + 4 << "' text-anchor='end'>"
                << (tick == 0     ? "0"
                    : tick < 0    ? "-100k"
                    : tick == 1e4 ? "10k"
                    : tick == 1e5 ? "100k"
                                  : "1M")
                << "</text>\n";
        }
        std::ostringstream band, median;
        for (size_t d = 0; d < bands.size(); ++d)
            band << (d ? " " : "") << X(static_cast<int32_t>(d + 1), days) << ','
                 << Y(bands[d][2], top);
        // The outline went forward along the 90th percentile and now returns along the 10th, so
        // the polygon closes without crossing itself. Testing before decrementing lets the
        // unsigned index stop after 0.
        for (size_t d = bands.size(); d-- > 0;)
            band << ' ' << X(static_cast<int32_t>(d + 1), days) << ',' << Y(bands[d][0], top);
        for (size_t d = 0; d < bands.size(); ++d)
            median << (d ? " " : "") << X(static_cast<int32_t>(d + 1), days) << ','
                   << Y(bands[d][1], top);
        svg << "<polygon points='" << band.str() << "' fill='#9ecae1' fill-opacity='0.6'/>\n"
            << "<polyline points='" << median.str()
            << "' fill='none' stroke='#08519c' stroke-width='2'/>\n";
        // Labels days 1, 5, 10, 15 and so on.
        for (int32_t day = 1; day <= days; day += day == 1 ? 4 : 5)
            svg << "<text x='" << X(day, days) << "' y='" << top + PanelHeight + 14
                << "' text-anchor='middle'>" << day << "</text>\n";
        top += PanelHeight + Gap;
    }
    svg << "</svg>\n";
    return svg.str();
}
