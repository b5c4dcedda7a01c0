/*
 * Shows a bot one day of a running game and carries out its moves. Begin fills the reports and the
 * market for the day, while the other queries read the game as it stands, so each move shows in
 * the next answer. A move cuts its amount to what is possible, refuses if the game is over or
 * nothing is left to do, and only then applies the action. Game and ruleset are held by reference
 * and must outlive the turn.
 */
#include "Turn.h"

#include "Model/HardRules.h"
#include "Model/Rules.h"
#include "Model/Texts.h"

#include <algorithm>

using Model::Action;
using Model::ActionKind;
using Model::Rules;

int32_t Turn::FreeSpace() const
{
    return Rules::FreeSpace(game);
}

int32_t Turn::CargoNum() const
{
    return Rules::CargoNum(game);
}

int32_t Turn::StationIndex() const
{
    return Model::HardRules::StationIndex(game, rules);
}

int32_t Turn::RentalPrice() const
{
    return Rules::RentPrice(game, rules);
}

int32_t Turn::HospitalPrice() const
{
    return Rules::HospitalPrice(game, rules);
}

// Only the day step changes what is traded, so the market is listed once a day.
void Turn::Begin(const std::vector<Model::Report>& day)
{
    reports.clear();
    for (const Model::Report& report : day)
        reports.push_back(Model::Texts::Sentence(report, rules));
    market.clear();
    // The list points into the game's own goods, so prices and counts read through it are current,
    // but the goods must stay where they are in memory until the next Begin.
    for (const Model::Good& good : *game.Goods)
        if (good.Sellable) market.push_back(&good);
}

const Turn::Goods& Turn::Cargo()
{
    cargo.clear();
    for (const Model::Good& good : *game.Goods)
        if (good.Num > 0) cargo.push_back(&good);
    return cargo;
}

int32_t Turn::Affordable(const Model::Good& good) const
{
    return Rules::Affordable(game, good);
}

int32_t Turn::Buy(const Model::Good& good, int32_t units)
{
    // Asking for 50 units when 12 are affordable buys 12; a zero or negative request passes the
    // minimum unchanged and is refused below.
    units = std::min(units, Affordable(good));
    if (Over() || units < 1) return 0;
    Rules::Apply(game, rules, Action::Buy(good.Id, units));
    return units;
}

int32_t Turn::Sell(const Model::Good& good, int32_t units)
{
    units = std::min(units, good.Num);
    if (Over() || !good.Sellable || units < 1) return 0;
    Rules::Apply(game, rules, Action::Sell(good.Id, units));
    return units;
}

int32_t Turn::Repay(int32_t amount)
{
    // With 3,000 in cash and a debt of 8,000, Repay(5000) pays 3,000.
    amount = std::min({amount, game.Money, game.Debt});
    if (Over() || amount < 1) return 0;
    Rules::Apply(game, rules, Action::Repay(amount));
    return amount;
}

bool Turn::Heal()
{
    if (Over() || game.HP >= rules.FullHP || game.Money < HospitalPrice()) return false;
    Rules::Apply(game, rules, Action::Of(ActionKind::HOSPITAL));
    return game.HP >= rules.FullHP;
}

bool Turn::Rent()
{
    // Kept because success is judged by whether the capacity grew, not by the action having been
    // sent.
    const int32_t before = game.CargoNumMax;
    if (Over() || game.Money < RentalPrice()) return false;
    Rules::Apply(game, rules, Action::Of(ActionKind::RENT));
    return game.CargoNumMax > before;
}

int32_t Turn::Borrow(int32_t amount)
{
    amount = std::min(amount, MostLent());
    if (Over() || amount < 1) return 0;
    return Rules::Apply(game, rules, Action::Borrow(amount)).Taken() ? amount : 0;
}

int32_t Turn::MostLent() const
{
    // Under the classic rules this is 0, so Borrow returns before it reaches the rules.
    return rules.Kind == Model::RulesetKind::HARD ? Model::HardRules::MostLent(game, rules) : 0;
}
