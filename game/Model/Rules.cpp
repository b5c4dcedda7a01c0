/*
 * Runs the game's day and the player's actions. Rules::Apply asks Check first, and a refused
 * action returns before anything changes; an allowed one goes to its handler, which alters the
 * game and fills the Outcome with messages, reports and journal entries, and is then kept in
 * game.Actions. A journey is the large step: interest, new prices, the day's events, then the
 * price notes. Since a game is replayed from its seed and actions, the order and number of draws
 * from game.Events and game.Choices are part of the rules.
 */
#include "Model/Rules.h"

#include "Model/HardRules.h"
#include "Model/Int32Math.h"
#include "Model/Quote.h"

#include <algorithm>
#include <limits>

namespace Model {
namespace {

// Mostly wrapped around 32-bit wrapping sums, so cash pushed past the top of the range turns
// negative and ends as 0: 2147483647 + 50 gives 0.
int32_t Floor0(int32_t money)
{
    return money < 0 ? 0 : money;
}

// The day is stamped here, so callers leave it unset. The game's journal gets a copy first,
// because the entry is moved into the outcome last.
void Enter(Game& game, Outcome& outcome, JournalEntry entry)
{
    entry.Day = game.Day;
    game.Entries->push_back(entry);
    outcome.Entries.push_back(std::move(entry));
}

// One report lands in three places: the journal, the game's list of unread reports (READ removes
// from its front) and the outcome of this action.
void Queue(Game& game, Outcome& outcome, Report report)
{
    Enter(game, outcome, JournalEntry::Of(report));
    game.Reports->push_back(report);
    outcome.Reports.push_back(std::move(report));
}

void End(Game& game, Outcome& outcome)
{
    game.Over = true;
    outcome.Ended = true;
}

// Health and reputation at 0 or below end the game with their notice, at the moment they
// fall: a report queued later in the same day comes after it.
void CheckHealth(Game& game, Outcome& outcome)
{
    if (game.HP > 0) return;
    outcome.Messages.push_back(Message::ILL);
    End(game, outcome);
}

void CheckReputation(Game& game, Outcome& outcome)
{
    if (game.Reputation > 0) return;
    outcome.Messages.push_back(Message::ARRESTED);
    End(game, outcome);
}

// The good at place `n` among those traded today; there is one.
Good& NthTraded(GoodList& goods, int32_t n)
{
    // `n` goes down at traded goods alone, as the test of Sellable comes first. A place past the
    // last traded good yields the last good of the list, so the list must not be empty.
    for (Good& good : goods)
        if (good.Sellable && n-- == 0) return good;
    return goods.back();
}

int32_t CountTraded(const GoodList& goods)
{
    return static_cast<int32_t>(
        std::count_if(goods.begin(), goods.end(), [](const Good& good) { return good.Sellable; }));
}

// Every good is priced anew from its band, then five or six of them are chosen for today's
// market: from all of them, one draw of the Picks at a time lets go of the one at that
// place among those left, until the day's number is left (all, if there are no more).
void Reprice(Game& game)
{
    // Prices start from BasePrice and not from yesterday's price, so what a price event did to a
    // good lasts until the next journey.
    GoodList& goods = *game.Goods;
    for (Good& good : goods)
        good.Price = WrapAdd(good.BasePrice, game.Events.Range(0, good.AddPrice));
    const int32_t n = game.Events.Range(5, 7);
    // All goods are opened first because NthTraded finds its place by Sellable, and `left` must
    // equal the number still open.
    for (Good& good : goods)
        good.Sellable = true;
    int32_t left = static_cast<int32_t>(goods.size());
    if (left < n) return;
    // With 8 goods and n = 6 there are two draws, Below(8) and Below(7), each closing one good.
    // With n goods or fewer nothing is drawn from the Picks.
    for (; left > std::max(n, 0); --left)
        NthTraded(goods, game.Choices.Below(left)).Sellable = false;
}

// The good is chosen before the branch is drawn.
void PriceEvent(Game& game, Outcome& outcome)
{
    if (!(game.Events.Value() < 0.16666667f)) return;
    const int32_t traded = CountTraded(*game.Goods);
    // With no traded good the event ends here, before the Picks and the second number of the Dice
    // are drawn.
    if (traded == 0) return;
    Good& good = NthTraded(*game.Goods, game.Choices.Below(traded));
    const float v = game.Events.Value();
    ReportKind kind = ReportKind::PRICE_CRAZE;
    // The limits are cumulative: a third below 0.1, a half from 0.1 to 0.3, double from 0.3 to
    // 0.7, five times from 0.7 to 0.9, ten times from there up. So v = 0.35 doubles the price.
    if (v < 0.1f) {
        good.Price = WrapDiv(good.Price, 3);
        kind = ReportKind::PRICE_GLUT;
    } else if (v < 0.3f) {
        good.Price = WrapDiv(good.Price, 2);
        kind = ReportKind::PRICE_SALE;
    } else if (v < 0.7f) {
        good.Price = WrapMul(good.Price, 2);
        kind = ReportKind::PRICE_FASHION;
    } else if (v < 0.9f) {
        good.Price = WrapMul(good.Price, 5);
        kind = ReportKind::PRICE_SHORTAGE;
    } else {
        good.Price = WrapMul(good.Price, 10);
    }
    Queue(game, outcome, Report::Of(kind, good.Id, 0));
}

// One draw decides whether anything happens, and a second, made only then, decides what: below
// 0.33 costs 1 health, below 0.66 costs 2, the rest 5.
void HealthEvent(Game& game, Outcome& outcome)
{
    if (!(game.Events.Value() < 0.125f)) return;
    const float v = game.Events.Value();
    int32_t loss = 5;
    ReportKind kind = ReportKind::HP_BEATEN;
    if (v < 0.33f) {
        loss = 1;
        kind = ReportKind::HP_VEGETABLES;
    } else if (v < 0.66f) {
        loss = 2;
        kind = ReportKind::HP_DRINKING;
    }
    game.HP = WrapSub(game.HP, loss);
    CheckHealth(game, outcome);
    Queue(game, outcome, Report::Of(kind, 0, loss));
}

// Below 0.2 the bounds are closed at the bottom, above 0.8 at the top; 0.2 to 0.8
// inclusive is a quiet day. The torn trousers report what was actually lost: at most 20,
// and no more than the cash held.
void MoneyEvent(Game& game, Outcome& outcome)
{
    if (!(game.Events.Value() < 0.1f)) return;
    const float v = game.Events.Value();
    if (v < 0.025f) {
        // Travel takes the day's interest before the events, so a rate changed here first counts
        // on the next journey.
        game.DebtRate += 0.5f;
        Queue(game, outcome, Report::Of(ReportKind::DEBT_RATE_UP, 0, 0));
    } else if (v < 0.05f) {
        game.MoneyRate -= 0.5f;
        Queue(game, outcome, Report::Of(ReportKind::SAVING_RATE_DOWN, 0, 0));
    } else if (v < 0.1f) {
        game.Debt = WrapAdd(game.Debt, 500);
        Queue(game, outcome, Report::Of(ReportKind::AMBULANCE, 0, 500));
    } else if (v < 0.2f) {
        // The loss is worked out before the cash changes. With 12 in cash, `lost` is 12 and the
        // cash goes from 12 - 20 = -8 up to 0; with 0 in cash the report says 0.
        const int32_t lost = game.Money < 1 ? 0 : std::min(game.Money, 20);
        game.Money = Floor0(WrapSub(game.Money, 20));
        Queue(game, outcome, Report::Of(ReportKind::TORN_TROUSERS, 0, lost));
    } else if (v <= 0.8f) {
        return;
    } else if (v <= 0.9f) {
        game.Money = Floor0(WrapAdd(game.Money, 50));
        Queue(game, outcome, Report::Of(ReportKind::FOUND_MONEY, 0, 50));
    } else if (v <= 0.95f) {
        game.MoneyRate += 0.5f;
        Queue(game, outcome, Report::Of(ReportKind::SAVING_RATE_UP, 0, 0));
    } else {
        game.DebtRate -= 0.5f;
        Queue(game, outcome, Report::Of(ReportKind::DEBT_RATE_DOWN, 0, 0));
    }
}

// What the market screen notes of today's prices, so it can say whether one is good.
void SeePrices(Game& game)
{
    // The list is kept sorted by Id, which the binary search relies on; inserting at the place
    // found keeps it so. It runs after the events, so a price that an event doubled is noted as
    // doubled.
    PriceRangeList& seen = *game.Seen;
    for (const Good& good : *game.Goods) {
        if (!good.Sellable) continue;
        const auto at = std::lower_bound(seen.begin(), seen.end(), good.Id,
                                         [](const PriceRange& r, int32_t id) { return r.Id < id; });
        if (at == seen.end() || at->Id != good.Id) {
            // A good seen for the first time has its price as both ends of the range. The
            // insertion invalidates `at`, so the loop must go on without touching it.
            seen.insert(at, PriceRange{good.Id, good.Price, good.Price});
            continue;
        }
        at->Low = std::min(at->Low, good.Price);
        at->High = std::max(at->High, good.Price);
    }
}

// The day step: interest on the cash and the debt, the market, then the day's events in
// their fixed order, each drawing whether it happens whatever the others did.
void Travel(Game& game, Outcome& outcome, const Action& action, const Ruleset& rules)
{
    if (!action.Station.empty()) game.Station = action.Station;
    // A journey begun on the last day ends the game with no interest, prices or events. With
    // DayMax 3, three journeys bring days 1 to 3 and the fourth ends it; the station has changed
    // by then all the same.
    if (game.Day >= game.DayMax) {
        End(game, outcome);
        return;
    }
    game.Day = WrapAdd(game.Day, 1);
    // Interest is taken on the cash and debt as they stood before the journey, so money found or
    // debt added by today's events bears none until the next one.
    game.Money = Floor0(WrapAdd(Rules::Interest(game.MoneyRate, game.Money), game.Money));
    game.Debt = WrapAdd(game.Debt, Rules::Interest(game.DebtRate, game.Debt));
    const bool hard = rules.Kind == RulesetKind::HARD;
    if (hard) {
        game.HP = WrapSub(game.HP, HardRules::Wear(game, rules));
        CheckHealth(game, outcome);
    }
    // Reprice overwrites Price and Sellable of all goods, so it must come before Lean and the
    // events, whose changes to them would otherwise be lost.
    Reprice(game);
    if (hard) HardRules::Lean(game, rules);
    Rules::DayEvents(game, outcome);
    SeePrices(game);
}

// Expects units that CheckTrade let through: their cost is then within the cash. The Quote is
// complete before the good is altered. Holding units that cost 100 together and buying 10 at 20
// leaves a TotalCost of 300.
void Buy(Game& game, Outcome& outcome, Good& good, int32_t units)
{
    const int32_t before = game.Money;
    const Quote q = Quote::Of(good, true, units, game.Money, Rules::CargoNum(game));
    game.Money = q.cashAfter;
    good.Cost = q.costAfter;
    good.Num = q.numAfter;
    good.TotalCost = q.totalCostAfter;
    JournalEntry entry = JournalEntry::Of(EntryKind::BUY);
    entry.Good = good.Id;
    entry.Units = units;
    entry.Price = good.Price;
    entry.Amount = WrapSub(before, game.Money);
    Enter(game, outcome, std::move(entry));
}

// The penalty for contraband is per sale, whatever the units; its notice comes before
// the money.
void Sell(Game& game, Outcome& outcome, Good& good, int32_t units, const Ruleset& rules)
{
    const bool hard = rules.Kind == RulesetKind::HARD;
    // Losing the last reputation here ends the game but not the sale: Caught is then not asked,
    // and the money is still paid and counts in the score.
    if (good.IsIllegal) {
        outcome.Messages.push_back(Message::CONTRABAND_SOLD);
        game.Reputation = WrapSub(game.Reputation, game.IllegalCost);
        CheckReputation(game, outcome);
        if (hard && !game.Over && HardRules::Caught(game, rules)) {
            outcome.Messages.push_back(Message::SEIZED);
            // Caught, the seller loses the units and their share of the cost, is paid nothing and
            // gets no journal entry. At a FinePercent of 30, cash of 1000 falls to 700; the
            // product is taken in 64 bits so that large cash does not overflow.
            good.Hold(WrapSub(good.Num, units), good.TotalCost - good.CostOf(units));
            game.Money = WrapSub(game.Money, static_cast<int32_t>(int64_t{game.Money} *
                                                                  rules.Hard.FinePercent / 100));
            return;
        }
    }
    const int32_t before = game.Money;
    // The margin is paid twice except under the harder rules. Five units that cost 50 together,
    // sold at 16, bring 80 + 30 = 110 and a gain of 60; under the harder rules 80 and a gain of
    // 30.
    const Quote q = Quote::Of(good, false, units, game.Money, Rules::CargoNum(game), !hard);
    game.Money = q.cashAfter;
    good.Num = q.numAfter;
    good.TotalCost = q.totalCostAfter;
    JournalEntry entry = JournalEntry::Of(EntryKind::SELL);
    entry.Good = good.Id;
    entry.Units = units;
    entry.Price = good.Price;
    entry.Amount = WrapSub(game.Money, before);
    entry.After = q.gain;
    Enter(game, outcome, std::move(entry));
}

// Check has held the amount to MostRepaid, so neither the cash nor the debt falls below 0 through
// it.
void Repay(Game& game, Outcome& outcome, int32_t amount)
{
    game.Money = Floor0(WrapSub(game.Money, amount));
    game.Debt = WrapSub(game.Debt, amount);
    JournalEntry entry = JournalEntry::Of(EntryKind::BANK);
    entry.Amount = amount;
    entry.After = game.Debt;
    Enter(game, outcome, std::move(entry));
}

void Borrow(Game& game, Outcome& outcome, int32_t amount)
{
    game.Money = WrapAdd(game.Money, amount);
    game.Debt = WrapAdd(game.Debt, amount);
    JournalEntry entry = JournalEntry::Of(EntryKind::BORROW);
    entry.Amount = amount;
    entry.After = game.Debt;
    Enter(game, outcome, std::move(entry));
}

// Always back to full health, at the price of what is missing.
void Hospital(Game& game, Outcome& outcome, const Ruleset& rules)
{
    // Being turned away, as not ill or short of cash, is a message and not a Refusal. Apply
    // therefore still keeps the action, though the game's numbers stay as they were.
    if (game.HP >= rules.FullHP) {
        outcome.Messages.push_back(Message::NOT_ILL);
        return;
    }
    const int32_t price = Rules::HospitalPrice(game, rules);
    if (game.Money < price) {
        outcome.Messages.push_back(Message::DOCTOR_UNPAID);
        return;
    }
    game.Money = Floor0(WrapSub(game.Money, price));
    game.HP = rules.FullHP;
    JournalEntry entry = JournalEntry::Of(EntryKind::HOSPITAL);
    entry.Amount = price;
    entry.After = game.HP;
    Enter(game, outcome, std::move(entry));
    outcome.Messages.push_back(Message::HEALED);
}

void Rent(Game& game, Outcome& outcome, const Ruleset& rules)
{
    // The price is read before the room grows, so each renting raises the next price by
    // CargoPriceMult × RentStep. With a multiplier of 2, room for 100, RentFreeRoom 90 and a step
    // of 10, the first costs 20 and the second 40.
    const int32_t price = Rules::RentPrice(game, rules);
    if (game.Money < price) {
        outcome.Messages.push_back(Message::AGENT_UNPAID);
        return;
    }
    game.Money = Floor0(WrapSub(game.Money, price));
    game.CargoNumMax = WrapAdd(game.CargoNumMax, rules.RentStep);
    JournalEntry entry = JournalEntry::Of(EntryKind::RENT);
    entry.Amount = price;
    entry.After = game.CargoNumMax;
    Enter(game, outcome, std::move(entry));
    outcome.Messages.push_back(Message::RENTED);
}

// The first failing test names the refusal, so the order decides what the player is told: a
// purchase beyond both cash and room is CANNOT_PAY. The cost is compared in 64 bits, as a wrapped
// product could look affordable.
Refusal CheckTrade(const Game& game, const Action& action, bool isBuy)
{
    const Good* good = game.Find(action.Good);
    if (!good) return Refusal::UNKNOWN_GOOD;
    if (!good->Sellable) return Refusal::NOT_TRADED_TODAY;
    if (action.Units < 1) return Refusal::BAD_UNITS;
    if (!isBuy) return action.Units > good->Num ? Refusal::BAD_UNITS : Refusal::NONE;
    if (good->Price <= 0 || static_cast<int64_t>(action.Units) * good->Price > game.Money)
        return Refusal::CANNOT_PAY;
    if (action.Units > Rules::FreeSpace(game)) return Refusal::NO_ROOM;
    return Refusal::NONE;
}

} // namespace

// None of the three looks at game.Over, so after health runs out the money event still draws and
// may change the cash.
void Rules::DayEvents(Game& game, Outcome& outcome)
{
    PriceEvent(game, outcome);
    HealthEvent(game, outcome);
    MoneyEvent(game, outcome);
}

Game Rules::NewGame(const Ruleset& rules, uint64_t seed)
{
    Game game;
    Start(game, rules, seed);
    return game;
}

void Rules::Start(Game& game, const Ruleset& rules, uint64_t seed)
{
    // Lists are made only where missing and otherwise emptied in place, so whoever shares one of
    // these pointers sees it emptied too.
    if (!game.Goods) game.Goods = std::make_shared<GoodList>();
    if (!game.Reports) game.Reports = std::make_shared<ReportList>();
    if (!game.Seen) game.Seen = std::make_shared<PriceRangeList>();
    if (!game.Entries) game.Entries = std::make_shared<Journal>();
    if (!game.Actions) game.Actions = std::make_shared<ActionList>();
    game.Goods->clear();
    game.Reports->clear();
    game.Seen->clear();
    game.Entries->clear();
    game.Actions->clear();
    game.Station.clear();
    game.Over = false;
    game.Day = 0;
    game.Seed = static_cast<int64_t>(seed);
    game.Events.Seed(seed);
    game.Choices.Seed(seed + 1);
    // InPlay runs parallel to Catalogue and must be at least as long. Goods keep the catalogue's
    // order, which the places drawn from the Picks count along.
    for (size_t i = 0; i < rules.Catalogue.size(); ++i)
        if (rules.InPlay[i]) game.Goods->push_back(rules.Catalogue[i]);
    game.HP = rules.FullHP;
    game.Reputation = rules.StartReputation;
    game.Money = Floor0(rules.StartMoney);
    game.MoneyRate = rules.StartMoneyRate;
    game.DebtRate = rules.StartDebtRate;
    game.Debt = rules.StartDebt;
    game.ScoreMult = rules.StartScoreMult;
    game.HospitalPriceMult = rules.HospitalPriceMult;
    game.DayMax = rules.DayMax;
    game.CargoNumMax = rules.CargoNumMax;
    game.CargoPriceMult = rules.CargoPriceMult;
    game.IllegalCost = rules.IllegalCost;
    game.Kind = static_cast<int32_t>(rules.Kind);
    const bool hard = rules.Kind == RulesetKind::HARD;
    // Score and the room calculation receive the game without its ruleset, so the numbers are
    // copied into it. A ResalePercent of 0 makes Score count goods at cost.
    game.ResalePercent = hard ? rules.Hard.ResalePercent : 0;
    game.WeakHP = hard ? rules.Hard.WeakHP : 0;
    game.ContrabandSales = 0;
}

Refusal Rules::Check(const Game& game, const Ruleset& rules, const Action& action)
{
    if (game.Over) return Refusal::GAME_OVER;
    switch (action.KindOf()) {
    case ActionKind::TRAVEL:
    case ActionKind::HOSPITAL:
    case ActionKind::RENT:
    case ActionKind::CAFE: return Refusal::NONE;
    case ActionKind::BUY: return CheckTrade(game, action, true);
    case ActionKind::SELL: return CheckTrade(game, action, false);
    case ActionKind::REPAY:
        return action.Units < 1 || action.Units > MostRepaid(game) ? Refusal::BAD_AMOUNT
                                                                   : Refusal::NONE;
    case ActionKind::READ: return game.Reports->empty() ? Refusal::NOTHING_TO_READ : Refusal::NONE;
    case ActionKind::GIFT:
        if (!rules.TestActions) return Refusal::UNKNOWN_ACTION;
        return action.Units < 1 ? Refusal::BAD_AMOUNT : Refusal::NONE;
    case ActionKind::LAST_DAY: return rules.TestActions ? Refusal::NONE : Refusal::UNKNOWN_ACTION;
    case ActionKind::BORROW:
        if (rules.Kind != RulesetKind::HARD) return Refusal::NOT_IN_RULES;
        return action.Units < 1 || action.Units > HardRules::MostLent(game, rules)
                   ? Refusal::BAD_LOAN
                   : Refusal::NONE;
    }
    // Reached by a kind that matches no case, such as an unknown number in a stored action.
    return Refusal::UNKNOWN_ACTION;
}

Outcome Rules::Apply(Game& game, const Ruleset& rules, const Action& action)
{
    Outcome outcome;
    outcome.Refused = Check(game, rules, action);
    if (!outcome.Taken()) return outcome;
    // The handlers lean on Check: Find is dereferenced without a test because the good is known to
    // exist, and READ erases the front report because the list is known not to be empty.
    switch (action.KindOf()) {
    case ActionKind::TRAVEL: Travel(game, outcome, action, rules); break;
    case ActionKind::BUY: Buy(game, outcome, *game.Find(action.Good), action.Units); break;
    case ActionKind::SELL: Sell(game, outcome, *game.Find(action.Good), action.Units, rules); break;
    case ActionKind::REPAY: Repay(game, outcome, action.Units); break;
    case ActionKind::HOSPITAL: Hospital(game, outcome, rules); break;
    case ActionKind::RENT: Rent(game, outcome, rules); break;
    case ActionKind::CAFE:
        game.Money = Floor0(WrapAdd(game.Money, rules.CafePay));
        outcome.Messages.push_back(Message::CAFE_PAID);
        break;
    case ActionKind::READ: game.Reports->erase(game.Reports->begin()); break;
    case ActionKind::GIFT: game.Money = Floor0(WrapAdd(game.Money, action.Units)); break;
    case ActionKind::LAST_DAY: game.Day = game.DayMax; break;
    case ActionKind::BORROW: Borrow(game, outcome, action.Units); break;
    }
    // Kept after the handler has run, including an action that ended the game, so that a replay
    // takes the same steps to the same end.
    game.Actions->push_back(action);
    return outcome;
}

// Cash 500, debt 200 and goods that cost 300 make 600; a ScoreMult of 1.5 turns that into 900.
int32_t Rules::Score(const Game& game)
{
    int64_t total = static_cast<int64_t>(game.Money) - game.Debt;
    if (game.ResalePercent > 0)
        total += HardRules::StockValue(game);
    else
        for (const Good& good : *game.Goods)
            total += good.TotalCost;
    return TruncateToInt(static_cast<float>(total) * game.ScoreMult);
}

int32_t Rules::CargoNum(const Game& game)
{
    int32_t num = 0;
    for (const Good& good : *game.Goods)
        num = WrapAdd(num, good.Num);
    return num;
}

int32_t Rules::FreeSpace(const Game& game)
{
    // The room can be smaller than the cargo already held, as when weak health shrinks it; the
    // free space is then 0 and nothing is taken away.
    return std::max(0, WrapSub(HardRules::Room(game), CargoNum(game)));
}

int32_t Rules::RentPrice(const Game& game, const Ruleset& rules)
{
    return WrapMul(game.CargoPriceMult, WrapSub(game.CargoNumMax, rules.RentFreeRoom));
}

int32_t Rules::HospitalPrice(const Game& game, const Ruleset& rules)
{
    return WrapMul(game.HospitalPriceMult, WrapSub(rules.FullHP, game.HP));
}

int32_t Rules::Affordable(const Game& game, const Good& good)
{
    // Also keeps the division below from a price of 0. With cash 100, price 30 and room for 2, the
    // answer is 2, not 3.
    if (!good.Sellable || good.Price <= 0) return 0;
    return std::min(game.Money / good.Price, FreeSpace(game));
}

int32_t Rules::MostRepaid(const Game& game)
{
    return std::min(game.Money, game.Debt);
}

// Small amounts can earn nothing: 1 percent of 99 is 0.99, which becomes 0, while 10 percent of 55
// gives 5.
int32_t Rules::Interest(float rate, int32_t amount)
{
    return TruncateToInt(rate * static_cast<float>(amount) / 100.0f);
}

int32_t Rules::Compounded(float rate, int32_t amount, int32_t days)
{
    int64_t value = amount;
    for (int32_t day = 0; day < days; ++day) {
        // The cast loses nothing, since a value at or past either end of the range has already
        // returned. At 10 percent, 100 becomes 110 and then 121; with days at 0 or below the
        // amount comes back unchanged.
        value += Interest(rate, static_cast<int32_t>(value));
        if (value >= std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        if (value <= std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace Model
