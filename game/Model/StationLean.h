#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Model {

// What one station of the harder rules does to the day's prices: each good of the
// catalogue at a percent of its drawn price there, 0 where the station never trades it.
struct StationLean {
    std::string Name;
    std::vector<int32_t> Percent; // in catalogue order
};

} // namespace Model
