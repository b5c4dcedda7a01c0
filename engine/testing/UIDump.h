#pragma once

#include "engine/core/GameObject.h"

#include <ostream>
#include <string>

namespace engine {

// Writes `root` and everything below it, one object a line, indented two spaces a level:
//   Name [on|off] Kind Kind ... key=value ... @x,y wxh
// where the kinds are the object's component types, the values are what its widgets
// show (texts, toggle states, slider values, opacity) and the rectangle is on the
// reference canvas. Nothing else is written, so dumps can be compared as text.
void DumpTree(const GameObject& root, std::ostream& out, int depth = 0);

// The short name of a component's type ("Button", "PanelConfirm").
std::string ComponentKind(const Component& component);

// The shortest decimal form of `v` that reads back as the same float ("7", "0.5").
std::string FormatNumber(float v);

} // namespace engine
