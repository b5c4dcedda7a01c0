#include "engine/platform/sdl/WindowGeometry.h"

#include "engine/core/Log.h"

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

} // namespace engine
