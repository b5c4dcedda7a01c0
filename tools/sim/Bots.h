#pragma once

#include "Bot.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Every bot by name, in the order the tables list them.
class Bots {
public:
    static const std::vector<std::string>& Names();
    // None for a name that is not a bot.
    static std::unique_ptr<Bot> Make(std::string_view name);
};
