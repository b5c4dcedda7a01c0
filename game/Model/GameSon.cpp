#include "Model/GameSon.h"

#include "Model/ActionKind.h"
#include "Model/EntryKind.h"
#include "Model/Replay.h"
#include "Model/ReportKind.h"
#include "Model/Rules.h"
#include "Model/ValueList.h"

#include "Son/Core/ClassType.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace Model {
namespace {

[[maybe_unused]] const bool modelTypesRegistered = [] {
    Son::ClassType<Good>("Good")
        .Field<&Good::Id>("Id")
        .Field<&Good::Price>("Price")
        .Field<&Good::Cost>("Cost")
        .Field<&Good::Num>("Num")
        .Field<&Good::Sellable>("Sellable")
        .Field<&Good::TotalCost>("TotalCost")
        .Register();
    ValueList<Good>::Register("List<Good>");
    Son::ClassType<Report>("Report")
        .Field<&Report::Kind>("Kind")
        .Field<&Report::Good>("Good")
        .Field<&Report::Amount>("Amount")
        .Field<&Report::Text>("Text")
        .Register();
    ValueList<Report>::Register("List<Report>");
    Son::ClassType<PriceRange>("PriceRange")
        .Field<&PriceRange::Id>("Id")
        .Field<&PriceRange::Low>("Low")
        .Field<&PriceRange::High>("High")
        .Register();
    ValueList<PriceRange>::Register("List<PriceRange>");
    Son::ClassType<JournalEntry>("JournalEntry")
        .Field<&JournalEntry::Day>("Day")
        .Field<&JournalEntry::Kind>("Kind")
        .Field<&JournalEntry::Event>("Event")
        .Field<&JournalEntry::Good>("Good")
        .Field<&JournalEntry::Units>("Units")
        .Field<&JournalEntry::Price>("Price")
        .Field<&JournalEntry::Amount>("Amount")
        .Field<&JournalEntry::After>("After")
        .Field<&JournalEntry::Text>("Text")
        .Register();
    ValueList<JournalEntry>::Register("List<JournalEntry>");
    Son::ClassType<Action>("Action")
        .Field<&Action::Kind>("Kind")
        .Field<&Action::Good>("Good")
        .Field<&Action::Units>("Units")
        .Field<&Action::Station>("Station")
        .Register();
    ValueList<Action>::Register("List<Action>");
    Son::ClassType<Game>(std::string(GameSon::GameName))
        .Field<&Game::Seed>("Seed")
        .Field<&Game::Day>("Day")
        .Field<&Game::DayMax>("DayMax")
        .Field<&Game::HP>("HP")
        .Field<&Game::Reputation>("Reputation")
        .Field<&Game::Money>("Money")
        .Field<&Game::Debt>("Debt")
        .Field<&Game::MoneyRate>("MoneyRate")
        .Field<&Game::DebtRate>("DebtRate")
        .Field<&Game::ScoreMult>("ScoreMult")
        .Field<&Game::CargoNumMax>("CargoNumMax")
        .Field<&Game::CargoPriceMult>("CargoPriceMult")
        .Field<&Game::HospitalPriceMult>("HospitalPriceMult")
        .Field<&Game::IllegalCost>("IllegalCost")
        .Field<&Game::Kind>("Kind")
        .Field<&Game::ResalePercent>("ResalePercent")
        .Field<&Game::WeakHP>("WeakHP")
        .Field<&Game::ContrabandSales>("ContrabandSales")
        .Field<&Game::Goods>("Goods")
        .Field<&Game::Reports>("Reports")
        .Field<&Game::Seen>("Seen")
        .Field<&Game::Entries>("Journal")
        .Field<&Game::Actions>("Actions")
        .Field<&Game::Station>("Station")
        .Field<&Game::Over>("Over")
        .Field<&Game::Rand>("Rand")
        .Field<&Game::EngineRand>("EngineRand")
        .Register();
    Son::ClassType<Replay>(std::string(GameSon::ReplayName))
        .Field<&Replay::Seed>("Seed")
        .Field<&Replay::Kind>("Kind")
        .Field<&Replay::Actions>("Actions")
        .Field<&Replay::Score>("Score")
        .Field<&Replay::Days>("Days")
        .Register();
    return true;
}();

constexpr int32_t Huge = 1'000'000'000;

// One value of a game read from a file and the range the rules can bring it to.
struct Limit {
    const char* name;
    std::function<int64_t(const Game&)> value;
    int64_t low;
    int64_t high;
};

// The rules never raise health or reputation above their start, never let the cash or the
// debt go below 0 or the cargo beyond the warehouse, and end the game on the last day; a
// day's events take at most 5 health (and a journey of the harder rules its wear), a sale
// of contraband its cost in reputation, and move a rate by half a point. The multipliers
// are the ruleset's own. Whatever lies outside was not written by this game, and playing
// on from it would divide by zero, overflow or draw from a broken generator.
std::vector<Limit> Limits(const Ruleset& rules)
{
    constexpr int64_t Min = std::numeric_limits<int32_t>::min();
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    const bool hard = rules.Kind == RulesetKind::HARD;
    const int64_t dailyLoss = 5 + (hard ? rules.Hard.DailyWear + rules.Hard.HeavyWear : 0);
    const int64_t cargoMax =
        rules.RentFreeRoom + (rules.CargoPriceMult > 0 ? Max / rules.CargoPriceMult : Max);
    return {
        {"DayMax", [](const Game& g) { return g.DayMax; }, 1, rules.DayMax},
        {"Day", [](const Game& g) { return g.Day; }, 1, 10'000},
        {"Day - DayMax", [](const Game& g) { return int64_t{g.Day} - g.DayMax; }, Min, 0},
        {"HP", [](const Game& g) { return g.HP; }, Min, rules.FullHP},
        {"HP lost",
         [dailyLoss, &rules](const Game& g) {
             return int64_t{rules.FullHP} - g.HP - dailyLoss * g.Day;
         },
         Min, 0},
        {"Reputation", [](const Game& g) { return g.Reputation; }, 1 - int64_t{rules.IllegalCost},
         rules.StartReputation},
        {"Money", [](const Game& g) { return g.Money; }, 0, Max},
        {"Debt", [](const Game& g) { return g.Debt; }, 0, Max},
        {"CargoNumMax", [](const Game& g) { return g.CargoNumMax; }, rules.CargoNumMax, cargoMax},
        {"CargoPriceMult", [](const Game& g) { return g.CargoPriceMult; }, rules.CargoPriceMult,
         rules.CargoPriceMult},
        {"HospitalPriceMult", [](const Game& g) { return g.HospitalPriceMult; },
         rules.HospitalPriceMult, rules.HospitalPriceMult},
        {"IllegalCost", [](const Game& g) { return g.IllegalCost; }, rules.IllegalCost,
         rules.IllegalCost},
        {"Kind", [](const Game& g) { return g.Kind; }, 0, RulesetKindCount - 1},
        {"ResalePercent", [](const Game& g) { return g.ResalePercent; }, 0, 100},
        {"WeakHP", [](const Game& g) { return g.WeakHP; }, 0, rules.FullHP},
        {"ContrabandSales", [](const Game& g) { return g.ContrabandSales; }, 0, Huge},
        {"cargo", [](const Game& g) { return int64_t{Rules::CargoNum(g)} - g.CargoNumMax; }, Min,
         0},
    };
}

// A rate is the ruleset's start moved by at most half a point a day.
bool RateReached(float rate, float start, int32_t days)
{
    const double reach = 0.5 * days;
    return std::isfinite(rate) && rate >= start - reach && rate <= start + reach;
}

// A price is rolled from the good's band, leaned by a station of the harder rules, and
// moved once by the day's price event (a third at the least, ten times at the most).
std::pair<int64_t, int64_t> PriceBand(const Good& good, const Ruleset& rules)
{
    const bool hard = rules.Kind == RulesetKind::HARD;
    const int64_t base = good.BasePrice, top = int64_t{good.BasePrice} + good.AddPrice;
    const int64_t low = std::max<int64_t>(1, (hard ? base * 75 / 100 : base) / 3);
    const int64_t high = 10 * (hard ? top * 160 / 100 + 1 : top);
    return {low, high};
}

std::string CheckLists(const Game& game, const Ruleset& rules)
{
    if (game.Goods->empty()) return "没有商品";
    std::set<int32_t> ids;
    for (const Good& good : *game.Goods) {
        if (!rules.Catalogued(good.Id)) return "商品表里没有商品 " + std::to_string(good.Id);
        if (!ids.insert(good.Id).second) return "商品 " + std::to_string(good.Id) + " 重复";
        const auto [low, high] = PriceBand(*rules.Catalogued(good.Id), rules);
        if (good.Num < 0 || good.Price < low || good.Price > high || good.Cost < 0 ||
            good.Cost > high || good.TotalCost < 0 || good.TotalCost > good.Num * high ||
            (good.Num == 0 && good.TotalCost != 0))
            return "商品 " + std::to_string(good.Id) + " 的数字不对";
    }
    for (const Report& report : *game.Reports)
        if (report.Kind < 0 || report.Kind >= ReportKindCount) return "消息种类不对";
    for (const PriceRange& range : *game.Seen) {
        const Good* good = rules.Catalogued(range.Id);
        if (!good || !ids.count(range.Id)) return "见过的价格不属于任何商品";
        const auto [low, high] = PriceBand(*good, rules);
        if (range.Low > range.High || range.Low < low || range.High > high) return "价格记录不对";
    }
    for (const JournalEntry& entry : *game.Entries)
        if (entry.Kind < 0 || entry.Kind >= EntryKindCount || entry.Event < 0 ||
            entry.Event >= ReportKindCount)
            return "日记种类不对";
    for (const Action& action : *game.Actions)
        if (action.Kind < 0 || action.Kind >= ActionKindCount) return "操作种类不对";
    return "";
}

} // namespace

// The words in lowercase hexadecimal without a prefix, as a stream set to std::hex writes
// them; written without a stream, as the game is kept after every move.
std::string GameSon::DiceText(const Dice& dice)
{
    std::array<char, 2 * 16 + 1> text{};
    char* end = std::to_chars(text.data(), text.data() + 16, dice.GetState()[0], 16).ptr;
    *end++ = ' ';
    end = std::to_chars(end, text.data() + text.size(), dice.GetState()[1], 16).ptr;
    return std::string(text.data(), end);
}

bool GameSon::ReadDice(const std::string& text, Dice& dice)
{
    // Two hexadecimal words: a sign would be read as a huge word.
    if (text.find_first_not_of("0123456789abcdefABCDEF ") != std::string::npos) return false;
    std::istringstream in(text);
    Dice::State state{};
    in >> std::hex >> state[0] >> state[1];
    if (in.fail() || !(in >> std::ws).eof()) return false;
    return dice.SetState(state);
}

void GameSon::Store(Game& game)
{
    game.Rand = game.Choices.Text();
    game.EngineRand = DiceText(game.Events);
}

std::string GameSon::Load(Game& game, const Ruleset& rules)
{
    if (!game.Goods || !game.Reports || !game.Seen || !game.Entries || !game.Actions)
        return "缺少列表";
    for (const Limit& limit : Limits(rules)) {
        const int64_t value = limit.value(game);
        if (value < limit.low || value > limit.high)
            return std::string(limit.name) + " 超出范围（" + std::to_string(value) + "）";
    }
    if (!RateReached(game.MoneyRate, rules.StartMoneyRate, game.Day) ||
        !RateReached(game.DebtRate, rules.StartDebtRate, game.Day) ||
        game.ScoreMult != rules.StartScoreMult)
        return "利率或倍数不对";
    // Played on by other rules than it began with, it would be another game.
    if (game.Kind != static_cast<int32_t>(rules.Kind)) return "规则不对";
    if (const std::string why = CheckLists(game, rules); !why.empty()) return why;
    if (!game.Choices.SetText(game.Rand) || !ReadDice(game.EngineRand, game.Events))
        return "随机数状态无法读取";
    for (Good& good : *game.Goods) {
        const Good& catalogued = *rules.Catalogued(good.Id);
        good.Name = catalogued.Name;
        good.BasePrice = catalogued.BasePrice;
        good.AddPrice = catalogued.AddPrice;
        good.IsIllegal = catalogued.IsIllegal;
    }
    return "";
}

} // namespace Model
