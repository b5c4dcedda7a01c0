#include "engine/platform/sdl/WindowGeometry.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>

namespace engine {

namespace {

bool Plausible(int size)
{
    return size >= 100 && size <= 16384;
}

// The four numbers and their line are a few dozen bytes; anything much larger is not ours.
constexpr off_t MaxFileBytes = 256;

// The file's text when it is a regular file of sane size; a FIFO or a device in its place
// must not stall the start, nor a huge file fill the memory.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxFileBytes) {
        std::string content(static_cast<size_t>(MaxFileBytes) + 1, '\0');
        const ssize_t n = ::read(fd, content.data(), content.size());
        if (n >= 0 && n <= MaxFileBytes) text = content.substr(0, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

} // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadSmallFile(file);
    if (!text) return {};
    std::istringstream in(*text);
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
constexpr int TitleBar = 48;

std::pair<int, int> WindowGeometry::FitUsable(int width, int height, int usableWidth,
                                              int usableHeight)
{
    constexpr int titleBar = TitleBar;
    const int roomWidth = usableWidth, roomHeight = usableHeight - titleBar;
    if (width <= 0 || height <= 0 || roomWidth <= 0 || roomHeight <= 0) return {width, height};
    if (width <= roomWidth && height <= roomHeight) return {width, height};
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
    kept.x = std::clamp(x, usableX, usableX + usableWidth - kept.width);
    kept.y = std::clamp(y, usableY, usableY + usableHeight - TitleBar - kept.height);
    return kept;
}

std::pair<int, int> WindowGeometry::PlaceOfFrame(int x, int y, int frameLeft, int frameTop)
{
    return {x - std::max(frameLeft, 0), y - std::max(frameTop, 0)};
}

} // namespace engine
