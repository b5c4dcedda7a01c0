#pragma once

#include "System/ActorSystem/Actor.h"

#include <memory>
#include <vector>

// The leaderboard as the save store holds it: one list object shared by reference, its
// entries shared too, so that changes in place reach the next write.
using ActorList = std::vector<std::shared_ptr<Actor>>;
