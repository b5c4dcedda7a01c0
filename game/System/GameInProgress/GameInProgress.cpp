#include "System/GameInProgress/GameInProgress.h"

#include "System/Data.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/ItemSystem/PriceMemory.h"
#include "System/Journal/Journal.h"
#include "System/Log.h"
#include "System/PlayerData.h"
#include "System/StorySystem/Story/HPStory.h"
#include "System/StorySystem/Story/MoneyStory.h"
#include "System/StorySystem/StorySystem.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string EngineRandText(const engine::Random::State& state)
{
    std::ostringstream out;
    out << std::hex << state[0] << ' ' << state[1];
    return out.str();
}

// Unsigned numbers in `base` separated by spaces, nothing else: no sign, none beyond 64 bits.
std::optional<std::vector<uint64_t>> Words(std::string_view text, int base)
{
    std::vector<uint64_t> words;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        while (at != end && *at == ' ')
            ++at;
        if (at == end) return words;
        uint64_t word = 0;
        const auto [next, error] = std::from_chars(at, end, word, base);
        if (error != std::errc() || (next != end && *next != ' ')) return std::nullopt;
        words.push_back(word);
        at = next;
    }
}

// Two 64-bit words, not both zero (a state that would give zeros forever).
bool ReadEngineRand(const std::string& text, engine::Random::State& state)
{
    const auto words = Words(text, 16);
    if (!words || words->size() != state.size() || ((*words)[0] == 0 && (*words)[1] == 0))
        return false;
    state = {(*words)[0], (*words)[1]};
    return true;
}

std::string RandText(const Util::RandomEngine& rand)
{
    std::ostringstream out;
    out << rand;
    return out.str();
}

// The generator's text form is its words, each of `word_size` bits, and with some
// standard libraries its place among them after them: as many numbers as the library's own
// form has. The stream would take wider words as they are and then draw numbers beyond 32
// bits. A real state has no more than one word that could be zero; one whose other words
// are all zero gives zeros forever (or next to it).
bool ReadRand(const std::string& text, Util::RandomEngine& rand)
{
    using Engine = Util::RandomEngine;
    constexpr size_t n = Engine::state_size;
    static const size_t ownCount = Words(RandText(Engine{}), 10).value().size();
    const auto words = Words(text, 10);
    if (!words || words->size() != ownCount || (ownCount > n && (*words)[n] > n)) return false;
    constexpr uint64_t wordMax = (uint64_t{1} << Engine::word_size) - 1;
    bool used = false;
    for (size_t i = 0; i < n; ++i) {
        if ((*words)[i] > wordMax) return false;
        if (i > 0) used |= (*words)[i] != 0;
    }
    if (!used) return false;
    std::istringstream in(text);
    in >> rand;
    return !in.fail();
}

} // namespace

void GameInProgress::Begin()
{
    playing = true;
    over = false;
    station.clear();
    story = {};
}

void GameInProgress::Keep()
{
    // A store switched off (the balance simulator's) writes nothing, so nothing is kept.
    if (!playing || !Data::Ins || !Data::Ins->Enabled()) return;
    Data::Set(Key, Capture());
}

void GameInProgress::SetStation(std::string name)
{
    station = std::move(name);
    Keep();
}

void GameInProgress::SetOver()
{
    over = true;
    Keep();
}

std::shared_ptr<SavedGame> GameInProgress::Capture()
{
    auto game = std::make_shared<SavedGame>();
    game->Day = PlayerData::Day;
    game->DayMax = PlayerData::DayMax;
    game->HP = PlayerData::HP();
    game->Reputation = PlayerData::Reputation();
    game->Money = PlayerData::Money();
    game->Debt = PlayerData::Debt;
    game->MoneyRate = PlayerData::MoneyRate;
    game->DebtRate = PlayerData::DebtRate;
    game->ScoreMult = PlayerData::ScoreMult();
    game->CargoNumMax = PlayerData::CargoNumMax;
    game->CargoPriceMult = PlayerData::CargoPriceMult;
    game->HospitalPriceMult = PlayerData::HospitalPriceMult;
    game->IllegalCost = PlayerData::IllegalCost();
    for (const auto& item : ItemSystem::Items)
        game->Goods->push_back(std::make_shared<SavedGood>(SavedGood{
            item->Id, item->Price, item->Cost, item->Num, item->Sellable, item->TotalCost}));
    for (const auto& [title, content] : StorySystem::Unread())
        game->Reports->push_back(std::make_shared<SavedReport>(SavedReport{title, content}));
    for (const auto& [id, range] : PriceMemory::Seen())
        game->Seen->push_back(
            std::make_shared<SavedPriceRange>(SavedPriceRange{id, range.low, range.high}));
    for (const Journal::Entry& entry : Journal::Entries())
        game->Journal->push_back(std::make_shared<SavedJournalEntry>(
            SavedJournalEntry{entry.day, entry.title, entry.text}));
    game->Station = station;
    game->Ledger = story.Text();
    game->Over = over;
    game->Rand = RandText(Util::Rand());
    game->EngineRand = EngineRandText(engine::Engine::Current().GetRandom().GetState());
    return game;
}

namespace {

// One number of a kept game and the values play can give it.
struct Bound {
    const char* what;
    double value;
    double low;
    double high;
};

// Every number a game can reach, from a new game's values and what a day, a trade or an
// event can do to them. Whatever lies outside was not written by this game, and playing
// on from it would divide by zero, overflow or draw from a broken generator. NaN is
// outside every bound.
std::string OutOfBounds(const SavedGame& game)
{
    using Data = PlayerData;
    constexpr double intMax = std::numeric_limits<int32_t>::max();
    const double days = game.Day;
    const double rateReach = MoneyStory::RateStep * days;
    // Beyond this a rental's price no longer fits an int.
    const double cargoMax = 90.0 + intMax / Data::StartCargoPriceMult;
    const std::vector<Bound> bounds = {
        {"天数", static_cast<double>(game.Day), 1, static_cast<double>(game.DayMax)},
        {"总天数", static_cast<double>(game.DayMax), 1, Data::StartDayMax},
        {"健康", static_cast<double>(game.HP), Data::FullHP - HPStory::MostLoss * days,
         Data::FullHP},
        {"名声", static_cast<double>(game.Reputation), 1.0 - Data::StartIllegalCost,
         Data::StartReputation},
        {"现金", static_cast<double>(game.Money), 0, intMax},
        {"欠款", static_cast<double>(game.Debt), 0, intMax},
        {"存款利率", game.MoneyRate, Data::StartMoneyRate - rateReach,
         Data::StartMoneyRate + rateReach},
        {"贷款利率", game.DebtRate, Data::StartDebtRate - rateReach,
         Data::StartDebtRate + rateReach},
        {"得分倍数", game.ScoreMult, Data::StartScoreMult, Data::StartScoreMult},
        {"仓库容量", static_cast<double>(game.CargoNumMax), Data::StartCargoNumMax, cargoMax},
        {"仓库租金", static_cast<double>(game.CargoPriceMult), Data::StartCargoPriceMult,
         Data::StartCargoPriceMult},
        {"医药费", static_cast<double>(game.HospitalPriceMult), Data::StartHospitalPriceMult,
         Data::StartHospitalPriceMult},
        {"违禁品名声", static_cast<double>(game.IllegalCost), Data::StartIllegalCost,
         Data::StartIllegalCost},
    };
    for (const Bound& bound : bounds)
        if (!(bound.value >= bound.low && bound.value <= bound.high)) return bound.what;
    // A price is rolled from the table's band and moved once by the day's price event
    // (a third at the least, ten times at the most); a cost is an average of prices paid.
    std::map<int32_t, std::pair<double, double>> priceBand;
    double held = 0;
    for (const auto& good : *game.Goods) {
        const auto config = Data::Table().TbItem().GetOrDefault(good->Id);
        const double high = 10.0 * (static_cast<double>(config->Price) + config->AddPrice);
        const double low = std::max(1, config->Price / 3);
        priceBand[good->Id] = {low, high};
        const std::string name = "商品 " + std::to_string(good->Id) + " 的";
        if (!(good->Price >= low && good->Price <= high)) return name + "价格";
        if (!(good->Num >= 0 && good->Num <= game.CargoNumMax)) return name + "数量";
        if (!(good->Cost >= 0 && good->Cost <= high)) return name + "成本";
        const double total = static_cast<double>(good->TotalCost);
        if (good->TotalCost != SavedGood::NotKept && !(total >= 0 && total <= good->Num * high))
            return name + "总成本";
        held += good->Num;
    }
    if (held > game.CargoNumMax) return "货物超出仓库";
    for (const auto& range : *game.Seen) {
        const auto band = priceBand.find(range->Id);
        if (band == priceBand.end()) return "见过的价格不属于任何商品";
        const auto [low, high] = band->second;
        if (!(range->Low >= low && range->Low <= range->High && range->High <= high))
            return "商品 " + std::to_string(range->Id) + " 见过的价格";
    }
    return "";
}

} // namespace

// What would make the kept game unplayable; empty when it can be continued.
std::string GameInProgress::Problem(const SavedGame& game)
{
    if (game.Day < 1 || game.DayMax < 1) return "天数不对";
    if (!game.Goods || game.Goods->empty()) return "没有商品";
    std::set<int32_t> seen;
    for (const auto& good : *game.Goods) {
        if (!PlayerData::Table().TbItem().GetOrDefault(good->Id))
            return "商品表里没有商品 " + std::to_string(good->Id);
        if (!seen.insert(good->Id).second) return "商品 " + std::to_string(good->Id) + " 重复";
    }
    if (!game.Reports || !game.Seen || !game.Journal) return "缺少列表";
    Util::RandomEngine rand;
    engine::Random::State state{};
    if (!ReadRand(game.Rand, rand) || !ReadEngineRand(game.EngineRand, state))
        return "随机数状态无法读取";
    if (std::string why = OutOfBounds(game); !why.empty()) return why + "超出范围";
    return "";
}

bool GameInProgress::Exists()
{
    std::shared_ptr<SavedGame> game;
    if (!Data::TryGet(Key, game) || !game) return false;
    if (const std::string why = Problem(*game); !why.empty()) {
        Log::Warning("进行中的游戏无法继续（" + why + "），已丢弃");
        Data::Remove(Key);
        return false;
    }
    return true;
}

bool GameInProgress::Restore()
{
    if (!Exists()) return false;
    Apply(*Data::Get<std::shared_ptr<SavedGame>>(Key));
    return true;
}

// Problem has vouched for every good and both generator states.
void GameInProgress::Apply(const SavedGame& game)
{
    ItemSystem::Items.clear();
    for (const auto& good : *game.Goods) {
        auto item = std::make_shared<Item>(*PlayerData::Table().TbItem().GetOrDefault(good->Id));
        item->Price = good->Price;
        item->Cost = good->Cost;
        item->Hold(good->Num, good->TotalCost == SavedGood::NotKept
                                  ? int64_t{good->Cost} * good->Num
                                  : good->TotalCost);
        item->Sellable = good->Sellable;
        ItemSystem::Items.push_back(std::move(item));
    }
    PlayerData::SetHPWithoutNotice(game.HP);
    PlayerData::SetReputationWithoutNotice(game.Reputation);
    PlayerData::SetMoney(game.Money);
    PlayerData::Debt = game.Debt;
    PlayerData::MoneyRate = game.MoneyRate;
    PlayerData::DebtRate = game.DebtRate;
    PlayerData::SetScoreMult(game.ScoreMult);
    PlayerData::Day = game.Day;
    PlayerData::DayMax = game.DayMax;
    PlayerData::CargoNumMax = game.CargoNumMax;
    PlayerData::CargoPriceMult = game.CargoPriceMult;
    PlayerData::HospitalPriceMult = game.HospitalPriceMult;
    PlayerData::SetIllegalCost(game.IllegalCost);
    std::vector<std::pair<std::string, std::string>> reports;
    for (const auto& report : *game.Reports)
        reports.emplace_back(report->Title, report->Content);
    std::vector<std::pair<int32_t, std::string>> goods;
    for (const auto& item : ItemSystem::Items)
        goods.emplace_back(item->Id, item->Name);
    StorySystem::SetUnread(std::move(reports), goods);
    std::map<int32_t, PriceMemory::Range> seen;
    for (const auto& range : *game.Seen)
        seen[range->Id] = {range->Low, range->High};
    PriceMemory::Restore(std::move(seen));
    std::vector<Journal::Entry> journal;
    for (const auto& entry : *game.Journal)
        journal.push_back({entry->Day, entry->Title, entry->Text});
    Journal::Restore(std::move(journal));
    ReadRand(game.Rand, Util::Rand());
    engine::Random::State state{};
    // Problem has read this state already and found it usable, so neither step refuses it.
    static_cast<void>(ReadEngineRand(game.EngineRand, state) &&
                      engine::Engine::Current().GetRandom().SetState(state));
    playing = true;
    over = game.Over;
    station = game.Station;
    story = Model::Ledger::FromText(game.Ledger).value_or(Model::Ledger{});
}

// A notice takes the confirm dialog, so the reports wait behind it as they did when the
// game was kept.
void GameInProgress::ShowUnread()
{
    if (PlayerData::HP() <= 0)
        PlayerData::SetHP(PlayerData::HP());
    else if (PlayerData::Reputation() <= 0)
        PlayerData::SetReputation(PlayerData::Reputation());
    else
        StorySystem::ShowNext();
}

void GameInProgress::End()
{
    playing = false;
    over = false;
    station.clear();
    if (Data::Ins) Data::Remove(Key);
}
