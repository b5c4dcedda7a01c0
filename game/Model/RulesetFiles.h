#pragma once

#include "Model/Ruleset.h"

#include <filesystem>
#include <vector>

namespace Model {

// The ruleset of the table files under resource roots, without the engine: each table
// from the first root that has Tables/<name>.bytes, as the game's loader finds it.
class RulesetFiles {
public:
    // std::runtime_error saying why when a table is missing or does not decode, or no good
    // is in play (the market would be empty).
    static Ruleset Load(const std::vector<std::filesystem::path>& roots);
};

} // namespace Model
