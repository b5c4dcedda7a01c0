#include "Model/Ruleset.h"

#include "Gen/Tables.h"

namespace Model {

Ruleset Ruleset::From(const cfg::Tables& tables)
{
    Ruleset rules;
    rules.StartMoney = tables.TbGlobal().Money();
    rules.StartDebt = tables.TbGlobal().Debt();
    for (const auto& config : tables.TbItem().DataList()) {
        Good good;
        good.Id = config->Id;
        good.Name = config->Name;
        good.BasePrice = config->Price;
        good.AddPrice = config->AddPrice;
        good.IsIllegal = config->IsIllegal;
        rules.Catalogue.push_back(std::move(good));
        rules.InPlay.push_back(config->IsInit);
    }
    return rules;
}

const Good* Ruleset::Catalogued(int32_t id) const
{
    for (const Good& good : Catalogue)
        if (good.Id == id) return &good;
    return nullptr;
}

} // namespace Model
