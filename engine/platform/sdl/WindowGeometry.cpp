#include "engine/platform/sdl/WindowGeometry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

bool Plausible(int size)
{
    return size >= 100 && size <= 16384;
}

} // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    WindowGeometry g;
    if (!(in >> g.x >> g.y >> g.width >> g.height)) return {};
    if (!Plausible(g.width) || !Plausible(g.height)) return {};
    if (g.x < -32768 || g.x > 32768 || g.y < -32768 || g.y > 32768) return {};
    return g;
}

bool WindowGeometry::Save(const std::filesystem::path& file) const
{
    std::error_code ec;
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << x << ' ' << y << ' ' << width << ' ' << height << '\n';
        if (!out) {
            LogWarning("cannot remember the window's place in " + file.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        LogWarning("cannot remember the window's place in " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// The title bar is not part of the usable area SDL reports; 48 pixels covers the common
// desktops.
std::pair<int, int> WindowGeometry::FitUsable(int width, int height, int usableWidth,
                                              int usableHeight)
{
    constexpr int titleBar = 48;
    const int roomWidth = usableWidth, roomHeight = usableHeight - titleBar;
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {width, height};
    if (width <= roomWidth && height <= roomHeight) return {width, height};
    const double scale =
        std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
    return {static_cast<int>(width * scale), static_cast<int>(height * scale)};
}

} // namespace engine
