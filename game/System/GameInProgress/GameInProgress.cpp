#include "System/GameInProgress/GameInProgress.h"

#include "System/Data.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/ItemSystem/PriceMemory.h"
#include "System/Journal/Journal.h"
#include "System/Log.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {

std::string EngineRandText(const engine::Random::State& state)
{
    std::ostringstream out;
    out << std::hex << state[0] << ' ' << state[1];
    return out.str();
}

bool ReadEngineRand(const std::string& text, engine::Random::State& state)
{
    std::istringstream in(text);
    in >> std::hex >> state[0] >> state[1];
    return !in.fail() && (in >> std::ws).eof() && (state[0] != 0 || state[1] != 0);
}

std::string RandText(const Util::RandomEngine& rand)
{
    std::ostringstream out;
    out << rand;
    return out.str();
}

bool ReadRand(const std::string& text, Util::RandomEngine& rand)
{
    std::istringstream in(text);
    in >> rand;
    return !in.fail() && (in >> std::ws).eof();
}

} // namespace

void GameInProgress::Begin()
{
    playing = true;
    over = false;
    station.clear();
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
        game->Goods->push_back(std::make_shared<SavedGood>(
            SavedGood{item->Id, item->Price, item->Cost, item->Num, item->Sellable}));
    for (const auto& [title, content] : StorySystem::Unread())
        game->Reports->push_back(std::make_shared<SavedReport>(SavedReport{title, content}));
    for (const auto& [id, range] : PriceMemory::Seen())
        game->Seen->push_back(
            std::make_shared<SavedPriceRange>(SavedPriceRange{id, range.low, range.high}));
    for (const Journal::Entry& entry : Journal::Entries())
        game->Journal->push_back(std::make_shared<SavedJournalEntry>(
            SavedJournalEntry{entry.day, entry.title, entry.text}));
    game->Station = station;
    game->Over = over;
    game->Rand = RandText(Util::Rand());
    game->EngineRand = EngineRandText(engine::Engine::Current().GetRandom().GetState());
    return game;
}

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
        item->Num = good->Num;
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
    ReadEngineRand(game.EngineRand, state);
    engine::Engine::Current().GetRandom().SetState(state);
    playing = true;
    over = game.Over;
    station = game.Station;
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
