#pragma once

// The screen in front of the player as a screen reader needs it: the controls and texts
// of the layer that takes input (the top dialog, else every canvas), in drawing order,
// each with the name a player knows it by and its rectangle on the canvas. A page that
// draws the game on a canvas mirrors this outline in its document, so that the
// platform's accessibility tree sees the game.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class EventSystem;

struct OutlineItem {
    enum class Role { Button, Switch, Slider, TextField, Text };
    Role role = Role::Text;
    std::string key;  // the object's path: stays the same while the object lives
    std::string name; // what it says (its own texts, without colour tags)
    Rect rect;        // on the canvas
    bool enabled = true;
    bool on = false; // a switch's state
    float value = 0, min = 0, max = 0;
};

class ScreenOutline {
public:
    static std::vector<OutlineItem> Of(EventSystem& events);
    // The outline as JSON: {"dialog":bool,"items":[{"role","key","name","x","y","w","h",
    // "enabled","on","value","min","max"}]}.
    static std::string Json(EventSystem& events);
};

} // namespace engine
