#pragma once

#include "Model/Good.h"

// One good of the market and the player's holding of it, as the screens know it: the
// game's own good (Model::Good), reached through ItemSystem.
using Item = Model::Good;
