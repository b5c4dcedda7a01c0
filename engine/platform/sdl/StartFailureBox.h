#pragma once

#include <string_view>

namespace engine {

// Shows why the windowed game could not start, in a message box over the desktop: a
// player who started it from a menu has no terminal to read standard error in. Call after
// logging `line`; returns when the player has closed the box, at once where none can be
// shown (no display), the log line then being all there is.
void ShowStartFailure(std::string_view line);

} // namespace engine
