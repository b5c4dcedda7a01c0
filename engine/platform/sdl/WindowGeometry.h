#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

// The window's last size and position, kept in a small text file of the window's own in
// the data directory ("x y width height"), so the game reopens where the player left it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 450;
    int height = 800;

    // None when the file is missing, unreadable or holds nonsense (a size below 100 or
    // above 16384 pixels).
    static std::optional<WindowGeometry> Load(const std::filesystem::path& file);
    // Written through a temporary file; false after logging a warning.
    [[nodiscard]] bool Save(const std::filesystem::path& file) const;
    // `width` x `height` shrunk, keeping its shape, to fit a usable area of `usableWidth` x
    // `usableHeight` (the display less its panels) with room for the window's title bar;
    // a size that fits is kept. A first window taller than a laptop screen would open with
    // its bottom row of stations out of reach.
    static std::pair<int, int> FitUsable(int width, int height, int usableWidth, int usableHeight);
    // This geometry kept on the usable area at `usableX`, `usableY` of `usableWidth` x
    // `usableHeight`: its size fitted as FitUsable does, then moved the least so that the
    // whole window, title bar included, lies inside. A remembered place half off a screen
    // that has since shrunk would leave the window out of reach.
    WindowGeometry ClampedTo(int usableX, int usableY, int usableWidth, int usableHeight) const;
    // The place to remember for a window whose content is at `x`, `y` inside a frame
    // whose left and top edges are `frameLeft` and `frameTop` wide. A window is made
    // with its frame at the place asked, so remembering the content's place would move
    // it by the frame's size at every start.
    static std::pair<int, int> PlaceOfFrame(int x, int y, int frameLeft, int frameTop);
};

} // namespace engine
