// Continues a kept game whose numbers the input has rewritten, and trades once in it, on
// the real game (engine and game, headless). The kept game starts as a real day-1 save
// (tests/badinput/kept_day1.son: a leaderboard row and 10 units held); the input is a list
// of edits, each a field of the kept game and a value for it: a raw one, a step from the
// value it has, or an edge. Properties:
// - nothing crashes, overflows, hangs, leaks or runs into undefined behaviour;
// - a game that is continued plays within its own bounds: its day within its days, its
//   cargo within its warehouse, no holding below 0, cash not below 0, every price above 0;
//   and so it stays after the trade.
#include "Son/Core/WriteError.h"
#include "Son/SonScript/SonUtility.h"
#include "System/GameInProgress/SavedGame.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/PlayerData.h"
#include "System/UISystem/UIScriptHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/testing/ScriptDriver.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The input, read a little at a time; past its end every read gives 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool Empty() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | Byte();
        return word;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

constexpr std::array<int64_t, 16> Edges = {0,
                                           1,
                                           -1,
                                           2,
                                           5,
                                           10,
                                           39,
                                           40,
                                           41,
                                           100,
                                           101,
                                           1000000,
                                           -50,
                                           157,
                                           std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()};

// A new value for a field holding `now`: the raw word, a step from `now`, or an edge.
int64_t Value(Bytes& in, int64_t now)
{
    switch (in.Byte() % 3) {
    case 0: return static_cast<int32_t>(in.Word());
    case 1: return now + static_cast<int8_t>(in.Byte());
    default: return Edges[in.Byte() % Edges.size()];
    }
}

int32_t IntValue(Bytes& in, int32_t now)
{
    const int64_t v = Value(in, now);
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// A float field: any bit pattern (NaN and the infinities included), or a step of 0.5.
float FloatValue(Bytes& in, float now)
{
    if (in.Byte() % 2 == 0) return std::bit_cast<float>(in.Word());
    return now + 0.5f * static_cast<int8_t>(in.Byte());
}

// The generator's text with one word replaced (its place is word 624).
std::string WithWord(const std::string& text, size_t index, const std::string& word)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty()) return word;
    words[index % words.size()] = word;
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

void Edit(SavedGame& game, Bytes& in)
{
    const uint8_t field = in.Byte();
    SavedGood* good = nullptr;
    if (!game.Goods->empty()) good = game.Goods->at(in.Byte() % game.Goods->size()).get();
    switch (field % 24) {
    case 0: game.Day = IntValue(in, game.Day); break;
    case 1: game.DayMax = IntValue(in, game.DayMax); break;
    case 2: game.HP = IntValue(in, game.HP); break;
    case 3: game.Reputation = IntValue(in, game.Reputation); break;
    case 4: game.Money = IntValue(in, game.Money); break;
    case 5: game.Debt = IntValue(in, game.Debt); break;
    case 6: game.MoneyRate = FloatValue(in, game.MoneyRate); break;
    case 7: game.DebtRate = FloatValue(in, game.DebtRate); break;
    case 8: game.ScoreMult = FloatValue(in, game.ScoreMult); break;
    case 9: game.CargoNumMax = IntValue(in, game.CargoNumMax); break;
    case 10: game.CargoPriceMult = IntValue(in, game.CargoPriceMult); break;
    case 11: game.HospitalPriceMult = IntValue(in, game.HospitalPriceMult); break;
    case 12: game.IllegalCost = IntValue(in, game.IllegalCost); break;
    case 13:
        if (good) good->Price = IntValue(in, good->Price);
        break;
    case 14:
        if (good) good->Cost = IntValue(in, good->Cost);
        break;
    case 15:
        if (good) good->Num = IntValue(in, good->Num);
        break;
    case 16:
        if (good) good->Sellable = !good->Sellable;
        break;
    case 17:
        if (good) good->Id = IntValue(in, good->Id);
        break;
    case 18: {
        const int32_t id = good ? good->Id : 0;
        const int32_t low = IntValue(in, good ? good->Price : 0);
        game.Seen->push_back(
            std::make_shared<SavedPriceRange>(SavedPriceRange{id, low, IntValue(in, low)}));
        break;
    }
    case 19: {
        const size_t index = in.Byte() | size_t{in.Byte()} << 8;
        const uint64_t word = uint64_t{in.Word()} << (in.Byte() % 40);
        game.Rand = WithWord(game.Rand, index, std::to_string(word));
        break;
    }
    case 20: {
        std::ostringstream word;
        word << std::hex << (uint64_t{in.Word()} << 32 | in.Word());
        game.EngineRand = WithWord(game.EngineRand, in.Byte(), word.str());
        break;
    }
    case 21: game.Over = !game.Over; break;
    case 22:
        if (!game.Goods->empty()) game.Goods->pop_back();
        break;
    default: {
        const int32_t day = IntValue(in, game.Day);
        game.Journal->push_back(
            std::make_shared<SavedJournalEntry>(SavedJournalEntry{day, "银行", "还款 ¥1"}));
        break;
    }
    }
}

const std::shared_ptr<SaveMap>& BaseStore()
{
    static const std::shared_ptr<SaveMap> store = [] {
        std::ifstream in(KEPT_GAME_BASE, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        auto map = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
        Check(map && map->Find("SaveGame"));
        return map;
    }();
    return store;
}

// A deep copy of the base store's kept game, through its own text.
std::shared_ptr<SavedGame> BaseGame()
{
    const auto* game = std::any_cast<std::shared_ptr<SavedGame>>(BaseStore()->Find("SaveGame"));
    Check(game && *game);
    auto copy = SonUtility::FromSon<std::shared_ptr<SavedGame>>(SonUtility::ToSon(*game));
    Check(copy != nullptr);
    return copy;
}

fs::path DataFolder()
{
    static const fs::path folder =
        fs::temp_directory_path() / ("fortydays-fuzz-kept-" + std::to_string(::getpid()));
    return folder;
}

// The continued game within its own bounds.
void CheckPlayable()
{
    Check(PlayerData::Day() >= 1 && PlayerData::Day() <= PlayerData::DayMax());
    Check(PlayerData::Money() >= 0);
    int64_t held = 0;
    for (const auto& item : ItemSystem::Items()) {
        Check(item->Num >= 0 && item->Price > 0);
        held += item->Num;
    }
    Check(held <= PlayerData::CargoNumMax());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    [[maybe_unused]] static const bool quiet = [] {
        engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
        return true;
    }();
    Bytes in(data, size);
    // The trade: a sale from the cargo or a purchase from one market row, of a typed amount.
    const uint8_t trade = in.Byte();
    const uint32_t amount = in.Word();
    auto game = BaseGame();
    for (int edits = 0; !in.Empty() && edits < 16; ++edits)
        Edit(*game, in);

    auto store = std::make_shared<SaveMap>(*BaseStore());
    store->Set("SaveGame", game);
    std::string text;
    try {
        text = SonUtility::ToSon(store);
    } catch (const Son::WriteError&) {
        // A number the writer refuses (NaN, an infinity) has no text a save could hold.
        return -1;
    }
    std::error_code ec;
    fs::remove_all(DataFolder(), ec);
    fs::create_directories(DataFolder());
    std::ofstream(DataFolder() / "save.son", std::ios::binary) << text;
    {
        engine::Engine engine(
            {DataFolder(), {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
        engine::LoadScene(engine, "Scenes/Main");
        Check(!PlayerData::LoadFailure());
        const std::string row = trade % 2 == 0
                                    ? "PanelMain/CargoContent/#0"
                                    : "PanelMain/MarketContent/#" + std::to_string(trade / 2 % 7);
        const std::string script = "frames 2\n"
                                   "click PanelTitle/ContinueButton\n"
                                   "frames 2\n"
                                   "click-if-open PanelConfirm/OKButton\n"
                                   "click " +
                                   row +
                                   "\n"
                                   "type PanelTrade/Num_Input " +
                                   std::to_string(amount) +
                                   "\n"
                                   "click PanelTrade/OKButton\n"
                                   "frames 2\n";
        std::ostringstream out;
        engine::ScriptDriver driver(engine, MakeUIScriptHost(), out);
        // The script stops where the game does not offer the next step (no kept game to
        // continue, a dialog in the way, no such row); how far it went is what is checked.
        const bool continued = driver.Run(script) || driver.Failure().rfind("line 2:", 0) != 0;
        if (continued) CheckPlayable();
        engine.Shutdown();
    }
    fs::remove_all(DataFolder(), ec);
    return 0;
}
