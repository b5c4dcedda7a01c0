/*
 * Loads the configuration tables once at creation, derives the classic ruleset from them and holds
 * the current rules, game and seed for the rest of the program. A new game calls UseRules first,
 * then starts from NextSeed unless it was given a seed; the price and score reads pass the current
 * game to Model::Rules.
 */
#include "System/PlayerData.h"

#include "Model/HardRules.h"
#include "Model/Rules.h"
#include "System/Log.h"
#include "Util/Loader.h"

#include "Gen/TableLoadError.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(PlayerData, ENGINE_NO_PROPERTIES);

namespace {

// Without a good in play the market has nothing to offer and the first price event has
// nothing to pick from; such a table stops the start as an undecodable one does.
void RequireGoodInPlay(const cfg::Tables& tables)
{
    for (const auto& config : tables.TbItem().DataList())
        if (config->IsInit) return;
    throw cfg::TableLoadError("item_tbitem", "no good has IsInit true; the market would be empty");
}

// One step of a 64-bit mix: the seeds of a run's later games follow from its first.
uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

void PlayerData::Awake()
{
    SystemInit(this, "data");
    // The failure is static and outlives the instance, so an earlier one must be cleared.
    loadFailure.reset();
    try {
        auto loaded = std::make_shared<const cfg::Tables>(&PlayerData::LoadTable);
        RequireGoodInPlay(*loaded);
        // Published only once the check has passed; a throw before this leaves the previous table
        // pointer as it was. The rulesets and the game then build on each other in this order.
        table = std::move(loaded);
        classic = Model::Ruleset::From(*table);
        classic.TestActions = true;
        rules = classic;
        // Gives the reads a game before the first real one starts; its seed of 0 takes nothing
        // from the seed sequence.
        game = Model::Rules::NewGame(rules, 0);
    } catch (const cfg::TableLoadError& e) {
        loadFailure = e.what();
        Log::Error(e.what());
    }
    const std::optional<uint64_t> given =
        engine::Engine::HasCurrent() ? engine::Engine::Current().GetSeed() : std::nullopt;
    seed = given ? *given : engine::Random::VaryingSeed();
    if (engine::Engine::HasCurrent() &&
        engine::Engine::Current().GameSetting("ruleset") == std::optional<std::string>("hard"))
        defaultKind = Model::RulesetKind::HARD;
}

cfg::ByteBuf PlayerData::LoadTable(const std::string& file)
{
    std::shared_ptr<engine::BinaryAsset> asset =
        Loader::LoadRes<engine::BinaryAsset>("Tables/" + file);
    // Thrown inside the Tables constructor, so it reaches the catch in Awake and becomes the load
    // failure.
    if (!asset) throw cfg::TableLoadError(file, "the resource Tables/" + file + " is missing");
    return cfg::ByteBuf(std::move(asset->bytes));
}

void PlayerData::UseRules(Model::RulesetKind kind)
{
    // Derived from classic, not from the current rules, so changes of kind do not pile up from
    // game to game.
    Ins->rules = Model::HardRules::ForKind(Ins->classic, kind);
}

// Hands out the stored seed, then advances it: from 42 the calls give 42, Mix(42), Mix(Mix(42)).
uint64_t PlayerData::NextSeed()
{
    const uint64_t next = Ins->seed;
    Ins->seed = Mix(Ins->seed);
    return next;
}

int32_t PlayerData::Score()
{
    return Model::Rules::Score(Game());
}

int32_t PlayerData::CargoNum()
{
    return Model::Rules::CargoNum(Game());
}

int32_t PlayerData::CargoPrice()
{
    return Model::Rules::RentPrice(Game(), Rules());
}

int32_t PlayerData::HospitalPrice()
{
    return Model::Rules::HospitalPrice(Game(), Rules());
}

int32_t PlayerData::Interest(float rate, int32_t amount)
{
    return Model::Rules::Interest(rate, amount);
}
