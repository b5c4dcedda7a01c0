#include "System/RulesetChoice.h"

#include "System/Data.h"

#include <string>

Model::RulesetKind RulesetChoice::Chosen()
{
    bool hard = false;
    Data::TryGet<bool>(std::string(Key), hard);
    return hard ? Model::RulesetKind::HARD : Model::RulesetKind::CLASSIC;
}

// Classic is the store without the key, as before there was a choice.
void RulesetChoice::Choose(Model::RulesetKind kind)
{
    if (kind == Model::RulesetKind::HARD)
        Data::Set(std::string(Key), true);
    else
        Data::Remove(std::string(Key));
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
