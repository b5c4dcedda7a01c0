/*
 * Turns a bot's name into a new bot owned by the caller. The name list and the comparisons are
 * separate, so a bot added to one must be added to the other.
 */
#include "Bots.h"

#include "CautiousBot.h"
#include "ContrabandBot.h"
#include "ExpertBot.h"
#include "GreedyBot.h"
#include "IdleBot.h"

const std::vector<std::string>& Bots::Names()
{
    static const std::vector<std::string> names{"idle", "greedy", "cautious", "contraband",
                                                "expert"};
    return names;
}

std::unique_ptr<Bot> Bots::Make(std::string_view name)
{
    if (name == "idle") return std::make_unique<IdleBot>();
    if (name == "greedy") return std::make_unique<GreedyBot>();
    if (name == "cautious") return std::make_unique<CautiousBot>();
    if (name == "contraband") return std::make_unique<ContrabandBot>();
    if (name == "expert") return std::make_unique<ExpertBot>();
    return nullptr;
}
