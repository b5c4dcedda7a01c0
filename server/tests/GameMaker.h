#pragma once

#include "Model/Replay.h"
#include "Model/Ruleset.h"

#include <cstdint>
#include <string>

// Plays a whole game from a seed with a plain trader's habits (read the news, sell what
// gained, buy the cheapest good with all the cash, travel) so that the tests and the load
// test submit real, ended games.
class GameMaker {
public:
    static Model::Replay Play(const Model::Ruleset& rules, int64_t seed);
    // The body of a submission of `replay`, as a client sends it.
    static std::string Body(const Model::Replay& replay, const std::string& player,
                            const std::string& token, const std::string& name,
                            const std::string& date = {});
};
