#pragma once

#include <any>
#include <vector>

// The untyped argument array of events and panel openings.
using Args = std::vector<std::any>;

// The one empty array passed wherever there are no arguments.
inline const Args EmptyArgs{};
