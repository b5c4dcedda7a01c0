/*
 * Draws score distributions as SVG text. Render lays out the frame and ticks, then stacks one band
 * per row, each with a name, a baseline, a histogram and percentile lines. Axis turns a score into
 * signed decades, and both the pixel positions and the histogram bins are derived from it, so they
 * line up. SVG paints later elements over earlier ones, which puts the ticks beneath the bars and
 * the percentile lines on top.
 */
#include "SvgPlot.h"

#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double Left = 110, Right = 30, Top = 30, RowHeight = 70, Bottom = 40, Width = 760;
constexpr int Bins = 80;
constexpr double AxisMin = -4.5, AxisMax = 5.5; // about -3 M to 30 M

double X(double score)
{
    // A score of 0 gives t = 4.5 / 10 = 0.45 and x = 110 + 0.45 * 620 = 389. Scores beyond the
    // axis stick to its edge.
    const double t = (SvgPlot::Axis(score) - AxisMin) / (AxisMax - AxisMin);
    return Left + std::clamp(t, 0.0, 1.0) * (Width - Left - Right);
}

std::string Label(double score)
{
    const double a = std::abs(score);
    // The casts truncate, so 1,500 reads 1k. The unit is picked from the absolute value and the
    // sign is put back last.
    std::string text = a >= 1e6   ? std::to_string(static_cast<int>(a / 1e6)) + "M"
                       : a >= 1e3 ? std::to_string(static_cast<int>(a / 1e3)) + "k"
                                  : std::to_string(static_cast<int>(a));
    return score < 0 ? "-" + text : text;
}

void Ticks(std::ostringstream& svg, double bottom)
{
    for (const double tick : {-1e6, -1e5, -1e4, 0.0, 1e4, 1e5, 1e6, 1e7}) {
        const double x = X(tick);
        svg << "<line x1='" << x << "' y1='" << Top << "' x2='" << x << "' y2='" << bottom
            << "' stroke='" << (tick == 0 ? "#888" : "#ddd") << "'/>\n"
            << "<text x='" << x << "' y='" << bottom + 16 << "' text-anchor='middle'>"
            << Label(tick) << "</text>\n";
    }
}

void Histogram(std::ostringstream& svg, const std::vector<int32_t>& scores, double top)
{
    std::vector<int> counts(Bins, 0);
    for (const int32_t s : scores) {
        const double t = (SvgPlot::Axis(s) - AxisMin) / (AxisMax - AxisMin);
        // The clamp keeps the index inside the array: scores off the axis are counted in the first
        // or last bin. A score of 0 falls in bin 0.45 * 80 = 36.
        counts[static_cast<size_t>(std::clamp(static_cast<int>(t * Bins), 0, Bins - 1))]++;
    }
    const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const double binWidth = (Width - Left - Right) / Bins;
    for (int i = 0; i < Bins; ++i) {
        if (counts[i] == 0) continue;
        // The fullest bin of this row gets the whole 54 units, so bar heights show shares within a
        // row, not counts that compare between rows.
        const double h = (RowHeight - 16) * counts[i] / most;
        svg << "<rect x='" << Left + i * binWidth << "' y='" << top + RowHeight - 8 - h
            << "' width='" << binWidth << "' height='" << h << "' fill='#4a7ab5'/>\n";
    }
}

void Percentiles(std::ostringstream& svg, const std::vector<int32_t>& scores, double top)
{
    for (const double p : {10.0, 50.0, 90.0}) {
        const auto value = Summary::Percentile(scores, p);
        // A row without scores gets no lines.
        if (!value) continue;
        const double x = X(*value);
        svg << "<line x1='" << x << "' y1='" << top + 4 << "' x2='" << x << "' y2='"
            << top + RowHeight - 8 << "' stroke='#c0392b' stroke-width='" << (p == 50 ? 2.5 : 1)
            << "'/>\n";
    }
}

} // namespace

double SvgPlot::Axis(double score)
{
    const double a = std::abs(score);
    // Linear up to 1,000, since the logarithm has no value at 0. Both branches give 1 at 1,000, so
    // the axis has no jump there; 100,000 gives 1 + 2 = 3.
    const double decades = a <= 1000 ? a / 1000 : 1 + std::log10(a / 1000);
    return score < 0 ? -decades : decades;
}

std::string SvgPlot::Render(const std::vector<Row>& rows)
{
    // Two rows end at 30 + 70 * 2 = 170; the tick labels go below that, in the Bottom margin.
    const double bottom = Top + RowHeight * static_cast<double>(rows.size());
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << Width << "' height='"
        << bottom + Bottom << "' font-family='sans-serif' font-size='12'>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n"
        << "<text x='" << Left << "' y='18'>final score per game (histogram; red: 10th, "
        << "50th and 90th percentile)</text>\n";
    Ticks(svg, bottom);
    double top = Top;
    for (const auto& [name, scores] : rows) {
        svg << "<text x='" << Left - 10 << "' y='" << top + RowHeight / 2 + 4
            << "' text-anchor='end'>" << name << "</text>\n"
            << "<line x1='" << Left << "' y1='" << top + RowHeight - 8 << "' x2='" << Width - Right
            << "' y2='" << top + RowHeight - 8 << "' stroke='#aaa'/>\n";
        Histogram(svg, scores, top);
        Percentiles(svg, scores, top);
        top += RowHeight;
    }
    svg << "</svg>\n";
    return svg.str();
}
