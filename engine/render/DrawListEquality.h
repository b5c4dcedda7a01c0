#pragma once

// Whether two frames would paint the same picture, command by command. The window uses it
// to skip presenting a frame identical to the one on screen.

#include "engine/render/DrawList.h"

namespace engine {

bool SameDrawing(const DrawList& a, const DrawList& b);

} // namespace engine
