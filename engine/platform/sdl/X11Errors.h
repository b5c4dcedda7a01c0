#pragma once

namespace engine {

// Where the window runs on X: keeps one harmless X error of SDL's from ending the game
// (see X11Errors.cpp). Call before SDL starts its video; a no-op elsewhere.
void FilterHarmlessX11Errors();

} // namespace engine
