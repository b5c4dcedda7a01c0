#pragma once

#include "engine/testing/ScriptHost.h"

// The script driver's view of the game's panels: PATHs start at the root object of an
// open panel, PANEL names a registered type whose class names its prefab (every panel
// class does), a bare dump prints the three layers.
engine::ScriptHost MakeUIScriptHost();
