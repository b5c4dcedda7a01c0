#pragma once

#include <cstdint>
#include <string>

// One leaderboard entry. Shared by reference between the leaderboard and the save store,
// so entries are held in std::shared_ptr.
class Actor {
public:
    int32_t Score = 0;
    std::string Name;
    // The ruleset the game was played by (a Model::RulesetKind); entries stored before
    // there was a choice have none and are classic.
    int32_t Kind = 0;
};
