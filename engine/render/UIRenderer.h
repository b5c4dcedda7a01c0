#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <vector>

namespace engine {

class GameObject;

// Draws UI trees into a frame: every active object depth-first in child order, its
// drawable components first, then its children, so later siblings cover earlier ones.
// Opacity groups multiply into every colour's alpha (a subtree at 0 is skipped); scroll
// views clip their children to their rectangle.
void DrawUI(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics);

} // namespace engine
