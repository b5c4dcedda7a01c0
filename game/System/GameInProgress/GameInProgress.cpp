/*
 * Moves the game being played between PlayerData and the save store. Begin and Restore raise the
 * playing flag, Keep then writes a copy of the game and its story under two keys, and End lowers
 * the flag and removes both. Peek is the one reader of the kept game: it converts the older
 * SavedGame form if it finds one, looks up the ruleset and has GameSon::Load check the result, and
 * a game that fails on the way goes to Drop. Restore builds on Peek, so a game has passed those
 * checks before it becomes the live one.
 */
#include "System/GameInProgress/GameInProgress.h"

#include "Model/EntryKind.h"
#include "Model/GameSon.h"
#include "Model/HardRules.h"
#include "Model/RulesetKind.h"
#include "Model/Texts.h"
#include "System/Data.h"
#include "System/GameInProgress/SavedGame.h"
#include "System/Log.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The kind of an older journal line from its title; its words are kept as they were.
Model::JournalEntry FromSavedLine(const SavedJournalEntry& line,
                                  const std::vector<std::pair<int32_t, std::string>>& goods)
{
    using Model::EntryKind;
    Model::JournalEntry entry;
    // Kind 0 is not tried, and a title that matches no kind leaves the default entry.
    for (int32_t kind = 1; kind < Model::EntryKindCount; ++kind)
        if (Model::Texts::EntryTitle(static_cast<EntryKind>(kind)) == line.Title)
            entry = Model::JournalEntry::Of(static_cast<EntryKind>(kind));
    // A report is rebuilt from its words, replacing the entry made from the title.
    if (entry.KindOf() == EntryKind::REPORT)
        entry = Model::JournalEntry::Of(Model::Texts::Recognise(line.Text, goods));
    else
        entry.Text = line.Text;
    // Set last, because the assignments above replace the whole entry.
    entry.Day = line.Day;
    return entry;
}

// The rules a kept game is played by, or null for a kind this build does not know.
std::optional<Model::Ruleset> RulesFor(int32_t kind)
{
    // The number comes from the save, so its range is checked before the cast to the enum.
    if (kind < 0 || kind >= Model::RulesetKindCount) return std::nullopt;
    return Model::HardRules::ForKind(PlayerData::Classic(), static_cast<Model::RulesetKind>(kind));
}

void Drop(const std::string& why)
{
    Log::Warning("进行中的游戏无法继续（" + why + "），已丢弃");
    // StoryKey stays behind, but Restore reads it only after Peek has returned a game, and the
    // next Keep overwrites it.
    Data::Remove(GameInProgress::Key);
}

} // namespace

void GameInProgress::Begin()
{
    playing = true;
    story = {};
}

void GameInProgress::Keep()
{
    // A store switched off writes nothing, so nothing is kept.
    if (!playing || !Data::Ins || !Data::Ins->Enabled()) return;
    // GameSon::Store works on a copy, not on the game object being played.
    auto kept = std::make_shared<Model::Game>(PlayerData::Game());
    Model::GameSon::Store(*kept);
    Data::Set(Key, kept);
    Data::Set(StoryKey, story.Text());
}

std::optional<Model::Game>
GameInProgress::FromSaved(const SavedGame& saved,
                          const std::vector<std::pair<int32_t, std::string>>& goods)
{
    // The lists themselves are checked first, since the test for null entries below dereferences
    // them.
    if (!saved.Goods || !saved.Reports || !saved.Seen || !saved.Journal) return std::nullopt;
    const auto whole = [](const auto& list) {
        return std::all_of(list.begin(), list.end(), [](const auto& entry) { return !!entry; });
    };
    if (!whole(*saved.Goods) || !whole(*saved.Reports) || !whole(*saved.Seen) ||
        !whole(*saved.Journal))
        return std::nullopt;
    Model::Game game;
    game.Day = saved.Day;
    game.DayMax = saved.DayMax;
    game.HP = saved.HP;
    game.Reputation = saved.Reputation;
    game.Money = saved.Money;
    game.Debt = saved.Debt;
    game.MoneyRate = saved.MoneyRate;
    game.DebtRate = saved.DebtRate;
    game.ScoreMult = saved.ScoreMult;
    game.CargoNumMax = saved.CargoNumMax;
    game.CargoPriceMult = saved.CargoPriceMult;
    game.HospitalPriceMult = saved.HospitalPriceMult;
    game.IllegalCost = saved.IllegalCost;
    // The older form has no field for a ruleset, so its games are taken as classic ones.
    game.Kind = static_cast<int32_t>(Model::RulesetKind::CLASSIC);
    for (const auto& good : *saved.Goods) {
        Model::Good held;
        held.Id = good->Id;
        held.Price = good->Price;
        held.Cost = good->Cost;
        held.Sellable = good->Sellable;
        // Widened to 64 bits before multiplying: a cost of 50000 for 100000 units is 5000000000,
        // more than an int32_t holds.
        held.Hold(good->Num, good->TotalCost == SavedGood::NotKept ? int64_t{good->Cost} * good->Num
                                                                   : good->TotalCost);
        game.Goods->push_back(held);
    }
    for (const auto& report : *saved.Reports)
        game.Reports->push_back(Model::Texts::Recognise(report->Content, goods));
    for (const auto& range : *saved.Seen)
        game.Seen->push_back({range->Id, range->Low, range->High});
    for (const auto& line : *saved.Journal)
        game.Entries->push_back(FromSavedLine(*line, goods));
    game.Station = saved.Station;
    game.Over = saved.Over;
    game.Rand = saved.Rand;
    game.EngineRand = saved.EngineRand;
    return game;
}

std::shared_ptr<const Model::Game> GameInProgress::Peek()
{
    if (!Data::Ins) return nullptr;
    std::shared_ptr<Model::Game> game;
    // Both forms share one key, so the type that reads tells them apart. A converted game is not
    // written back here; it stays in the older form until the next Keep.
    if (std::shared_ptr<SavedGame> saved; Data::TryGet(Key, saved) && saved) {
        std::vector<std::pair<int32_t, std::string>> goods;
        for (const Model::Good& good : PlayerData::Classic().Catalogue)
            goods.emplace_back(good.Id, good.Name);
        std::optional<Model::Game> read = FromSaved(*saved, goods);
        if (!read) {
            Drop("缺少列表");
            return nullptr;
        }
        game = std::make_shared<Model::Game>(std::move(*read));
    } else if (!Data::TryGet(Key, game) || !game) {
        return nullptr;
    } else {
        game = std::make_shared<Model::Game>(*game);
    }
    const std::optional<Model::Ruleset> rules = RulesFor(game->Kind);
    if (!rules) {
        Drop("规则不对");
        return nullptr;
    }
    // An empty string means the game can be played on. Exists runs this check too, so merely
    // asking can drop a kept game.
    if (const std::string why = Model::GameSon::Load(*game, *rules); !why.empty()) {
        Drop(why);
        return nullptr;
    }
    return game;
}

bool GameInProgress::Restore()
{
    const std::shared_ptr<const Model::Game> kept = Peek();
    if (!kept) return false;
    PlayerData::UseRules(static_cast<Model::RulesetKind>(kept->Kind));
    PlayerData::Game() = *kept;
    std::string text;
    static_cast<void>(Data::TryGet(StoryKey, text));
    // A story that does not read costs only the story: the game goes on with an empty ledger.
    story = Model::Ledger::FromText(text).value_or(Model::Ledger{});
    playing = true;
    return true;
}

bool GameInProgress::Over()
{
    return PlayerData::Over();
}

void GameInProgress::ShowUnread()
{
    StorySystem::ShowNext();
}

void GameInProgress::End()
{
    // From here Keep writes nothing, so the removed game cannot come back. The story stays in
    // memory until Begin or Restore replaces it.
    playing = false;
    if (Data::Ins) {
        Data::Remove(Key);
        Data::Remove(StoryKey);
    }
}
