#pragma once

#include <cstdint>

// The three layers a panel can sit on; the first scene orders their roots so that NORMAL
// draws above STATIC and TOP above both.
enum class UILayer : int32_t { NORMAL = 0, STATIC = 1, TOP = 2 };
