/*
 * Copies the economy's numbers and the goods out of the loaded tables into one plain value, which
 * later code reads without the tables.
 */
#include "Model/Ruleset.h"

#include "Gen/Tables.h"

namespace Model {

Ruleset Ruleset::From(const cfg::Tables& tables)
{
    Ruleset rules;
    const cfg::GlobalConfig& global = tables.TbGlobal().Data();
    rules.StartMoney = global.Money;
    rules.StartDebt = global.Debt;
    rules.FullHP = global.FullHP;
    rules.StartReputation = global.Reputation;
    // Hundredths of a percent and thousandths: each quotient is the nearest float, so the
    // shipped 200, 1000 and 1000 give exactly 2, 10 and 1.
    rules.StartMoneyRate = static_cast<float>(global.MoneyRate) / 100.0f;
    rules.StartDebtRate = static_cast<float>(global.DebtRate) / 100.0f;
    rules.StartScoreMult = static_cast<float>(global.ScoreMult) / 1000.0f;
    rules.DayMax = global.DayMax;
    rules.CargoNumMax = global.CargoNumMax;
    rules.RentStep = global.RentStep;
    // For example, a starting room of 100 with a step of 10 gives 90.
    rules.RentFreeRoom = global.CargoNumMax - global.RentStep;
    rules.CargoPriceMult = global.CargoPriceMult;
    rules.HospitalPriceMult = global.HospitalPriceMult;
    rules.IllegalCost = global.IllegalCost;
    for (const auto& config : tables.TbItem().DataList()) {
        Good good;
        good.Id = config->Id;
        good.Name = config->Name;
        good.BasePrice = config->Price;
        good.AddPrice = config->AddPrice;
        good.IsIllegal = config->IsIllegal;
        rules.Catalogue.push_back(std::move(good));
        // Pushed in the same pass as the good, so an index means the same good in both vectors;
        // keep the two pushes together.
        rules.InPlay.push_back(config->IsInit);
    }
    return rules;
}

const Good* Ruleset::Catalogued(int32_t id) const
{
    // The first match wins. The pointer leads into Catalogue, so it lasts only while that vector
    // is alive and unchanged.
    for (const Good& good : Catalogue)
        if (good.Id == id) return &good;
    return nullptr;
}

} // namespace Model
