#pragma once

#include <string_view>

namespace engine {

// Shows why the windowed game could not start, in a small window over the desktop: a
// player who started it from a menu has no terminal to read standard error in. The box is
// drawn by the game itself, in its Chinese font with a 确定 button, because the system's
// message box draws through the X locale and its core fonts: under LANG=C.UTF-8 or C it
// showed the Chinese line as mojibake under an English button. Call after logging `line`;
// returns when the player has closed the box, at once where none can be shown (no
// display), the log line then being all there is. Without the font, the system's box is
// shown instead.
void ShowStartFailure(std::string_view line);

} // namespace engine
