/*
 * Reads and writes a window's place as four integers and does the arithmetic that keeps it on a
 * display. Loaded values pass range checks before use, since the clamping and fitting work on them
 * directly. Fitting comes before moving, because the room left for the position depends on the
 * final size.
 */
#include "engine/platform/sdl/WindowGeometry.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SmallFile.h"

#include <algorithm>
#include <sstream>
#include <system_error>
#include <tuple>

namespace engine {

namespace {

bool Plausible(int size)
{
    return size >= 100 && size <= 16384;
}

// The four numbers and their line are a few dozen bytes; anything much larger is not ours.
constexpr size_t MaxFileBytes = 256;

} // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadSmallFile(file, MaxFileBytes);
    if (!text) return {};
    std::istringstream in(*text);
    WindowGeometry g;
    // Too few numbers, or one too big for an int, fails the whole read; text after the fourth is
    // ignored.
    if (!(in >> g.x >> g.y >> g.width >> g.height)) return {};
    if (!Plausible(g.width) || !Plausible(g.height)) return {};
    if (g.x < -32768 || g.x > 32768 || g.y < -32768 || g.y > 32768) return {};
    return g;
}

bool WindowGeometry::Save(const std::filesystem::path& file) const
{
    // Same order as Load reads; an empty reason means success.
    const std::string reason =
        ReplaceSmallFile(file, std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                                   std::to_string(width) + ' ' + std::to_string(height) + '\n');
    if (reason.empty()) return true;
    LogWarning("cannot remember the window's place in " + file.string() + ": " + reason);
    return false;
}

// The title bar is not part of the usable area SDL reports; 48 pixels covers the common
// desktops.
constexpr int TitleBar = 48;

std::pair<int, int> WindowGeometry::FitUsable(int width, int height, int usableWidth,
                                              int usableHeight)
{
    constexpr int titleBar = TitleBar;
    const int roomWidth = usableWidth, roomHeight = usableHeight - titleBar;
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {width, height};
    if (width <= roomWidth && height <= roomHeight) return {width, height};
    // The tighter side decides: 450 x 800 on 1366 x 768 has 720 rows of room, so the scale is 0.9
    // and the result 405 x 720.
    const double scale =
        std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
    return {static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

WindowGeometry WindowGeometry::ClampedTo(int usableX, int usableY, int usableWidth,
                                         int usableHeight) const
{
    WindowGeometry kept = *this;
    if (usableWidth <= 0 || usableHeight <= TitleBar) return kept;
    std::tie(kept.width, kept.height) = FitUsable(width, height, usableWidth, usableHeight);
    // std::clamp needs its low bound no higher than its high one, which the fitted size ensures.
    // At width 405 on 0..1366, x 1200 becomes 961.
    kept.x = std::clamp(x, usableX, usableX + usableWidth - kept.width);
    kept.y = std::clamp(y, usableY, usableY + usableHeight - TitleBar - kept.height);
    return kept;
}

std::pair<int, int> WindowGeometry::PlaceOfFrame(int x, int y, int frameLeft, int frameTop)
{
    // Negative frame widths count as zero.
    return {x - std::max(frameLeft, 0), y - std::max(frameTop, 0)};
}

} // namespace engine
