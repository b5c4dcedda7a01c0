/*
 * Keeps the ruleset choice as one bool in the store, true for HARD; a kind other than HARD is
 * stored, named and swapped as CLASSIC is.
 */
#include "System/RulesetChoice.h"

#include "System/Data.h"
#include "System/PlayerData.h"

#include <string>

// Before the player has chosen, the application's default (classic, unless it was started
// with --ruleset).
Model::RulesetKind RulesetChoice::Chosen()
{
    bool hard = false;
    // A missing flag must not be read as false: with a HARD default, that would turn an unmade
    // choice into CLASSIC.
    if (!Data::TryGet<bool>(std::string(Key), hard)) return PlayerData::DefaultKind();
    return hard ? Model::RulesetKind::HARD : Model::RulesetKind::CLASSIC;
}

void RulesetChoice::Choose(Model::RulesetKind kind)
{
    Data::Set(std::string(Key), kind == Model::RulesetKind::HARD);
}

std::string_view RulesetChoice::Name(Model::RulesetKind kind)
{
    return kind == Model::RulesetKind::HARD ? "进阶" : "经典";
}

Model::RulesetKind RulesetChoice::Other(Model::RulesetKind kind)
{
    return kind == Model::RulesetKind::HARD ? Model::RulesetKind::CLASSIC
                                            : Model::RulesetKind::HARD;
}
