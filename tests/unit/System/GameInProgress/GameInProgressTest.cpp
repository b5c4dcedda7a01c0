// A kept game that cannot be used costs only itself: whether it fails to read (another
// type, a wrong field) or reads but cannot be played on (a good the table lacks, a
// generator state that does not parse), it is dropped with a warning, nothing is offered,
// and the leaderboard and the switches load as they were.

#include "System/GameInProgress/GameInProgress.h"
#include "Model/Texts.h"
#include "System/GameInProgress/SavedGame.h"
#include "System/Journal/Journal.h"
#include "System/PlayerData.h"
#include "support/LoggedErrors.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/Data.h"
#include "UI/Main/PanelMain.h"
#include "unit/UI/ScreenFixture.h"

#include "engine/ui/Toggle.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the game on a store written by hand. SetUp leaves the game stopped; a test then writes
// save.son, calls Start() and looks at the title panel, the data and the warnings. For a damaged
// game the usual path is PlayedGame, a change to its result, WriteStore, and
// ExpectDroppedAndTheRestLoaded.
class GameInProgressTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The store is read at the start, so the run begun by ScreenFixture has to end before a
        // test puts its own file in place.
        Stop();
        // Warnings of the fixture's own run do not count. Those of a run inside PlayedGame do, so
        // that run must log none for the later count of one to hold.
        from = logs.size();
    }

    // The warnings logged since the set-up.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        for (size_t i = from; i < logs.size(); ++i)
            if (logs[i].severity == engine::LogSeverity::Warning) warnings.push_back(logs[i].text);
        return warnings;
    }

    fs::path SavePath() const { return dir / "save.son"; }

    std::string SaveText() const
    {
        // Binary mode gives the bytes as they were written, with no line-end conversion on any
        // platform.
        std::ifstream in(SavePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The store a player has after a game with a score, with the music off, and with
    // `game` (the text of one Son value) under the kept game's key.
    void WriteStore(const std::string& game) const
    {
        // One known actor is enough to show later that the leaderboard came through: both the name
        // and the score are compared.
        auto board = std::make_shared<ActorList>();
        auto actor = std::make_shared<Actor>();
        actor->Name = "老王";
        actor->Score = 4321;
        board->push_back(actor);
        auto map = std::make_shared<SaveMap>();
        map->Set("SaveActor", board);
        map->Set("CloseMusic", true);
        map->Set("CloseSound", false);
        // The sound part of the store goes through the serializer; only the kept game is spliced
        // in as raw text, because many of the cases are text that no serializer would write.
        std::string text = SonUtility::ToSon(map);
        // Position 1 is just behind the opening brace, so the text becomes
        // {"key":game,"SaveActor":... and the trailing comma joins it to the entries already
        // there.
        text.insert(1, "\"" + std::string(GameInProgress::Key) + "\":" + game + ",");
        std::ofstream(SavePath(), std::ios::binary) << text;
    }

    // The game in the form the game kept it in before it was one value, as a store of an
    // older version holds it: the damaged stores below are of that form, which the loader
    // still reads and checks.
    static std::shared_ptr<SavedGame> OlderForm(const Model::Game& game)
    {
        // The journal and the rules come from the running game and not from `game`, so this has to
        // be called before Stop(), as PlayedGame does.
        auto saved = std::make_shared<SavedGame>();
        saved->Day = game.Day;
        saved->DayMax = game.DayMax;
        saved->HP = game.HP;
        saved->Reputation = game.Reputation;
        saved->Money = game.Money;
        saved->Debt = game.Debt;
        saved->MoneyRate = game.MoneyRate;
        saved->DebtRate = game.DebtRate;
        saved->ScoreMult = game.ScoreMult;
        saved->CargoNumMax = game.CargoNumMax;
        saved->CargoPriceMult = game.CargoPriceMult;
        saved->HospitalPriceMult = game.HospitalPriceMult;
        saved->IllegalCost = game.IllegalCost;
        for (const Model::Good& good : *game.Goods)
            saved->Goods->push_back(std::make_shared<SavedGood>(SavedGood{
                good.Id, good.Price, good.Cost, good.Num, good.Sellable, good.TotalCost}));
        // A report is stored as finished text, so the sentence is composed here with the rules;
        // every report gets the same fixed title.
        for (const Model::Report& report : *game.Reports)
            saved->Reports->push_back(std::make_shared<SavedReport>(
                SavedReport{"事件", Model::Texts::Sentence(report, PlayerData::Rules())}));
        for (const Model::PriceRange& range : *game.Seen)
            saved->Seen->push_back(std::make_shared<SavedPriceRange>(
                SavedPriceRange{range.Id, range.Low, range.High}));
        // The journal is not part of Model::Game, so its entries are fetched from Journal and
        // stored beside the goods and reports.
        for (const Journal::Entry& entry : Journal::Entries())
            saved->Journal->push_back(std::make_shared<SavedJournalEntry>(
                SavedJournalEntry{entry.day, entry.title, entry.text}));
        saved->Station = game.Station;
        saved->Over = game.Over;
        saved->Rand = game.Rand;
        saved->EngineRand = game.EngineRand;
        return saved;
    }

    // A game as the game itself keeps it: played to day 2, written, and read back, in the
    // older form.
    std::shared_ptr<SavedGame> PlayedGame()
    {
        Start();
        PlayNewGame();
        DismissConfirms();
        auto* station = Widget<engine::Toggle, PanelMain>("Station2");
        // The callers assert that the result is not null, so a missing toggle fails the test there
        // instead of crashing here.
        if (!station) return nullptr;
        // Choosing another station is what moves the game from day 1 to day 2.
        station->SetIsOn(true);
        Frame();
        // The move can bring up confirm dialogs of its own; they are closed, and a further frame
        // runs, before the game is read.
        DismissConfirms();
        Frame();
        // Copied into the older form while the game is still running; the result owns its lists,
        // so it outlives the Stop() below.
        auto game = OlderForm(*Data::Get<std::shared_ptr<Model::Game>>(GameInProgress::Key));
        Stop();
        // The next start must find only what WriteStore puts down. Both files go after Stop(), so
        // nothing written while stopping is left, and removing a file that does not exist is no
        // error.
        std::filesystem::remove(SavePath());
        std::filesystem::remove(dir / "game.son");
        return game;
    }

    // The next run on the store: nothing to continue, a warning, the rest as written, and
    // the store's next write without the kept game.
    void ExpectDroppedAndTheRestLoaded()
    {
        Start();
        // A failed ASSERT returns from this helper alone, not from the test, so callers make it
        // their last step.
        ASSERT_NE(Open<PanelTitle>(), nullptr);
        EXPECT_FALSE(Util::FindName(&Open<PanelTitle>()->Object(), "ContinueButton")->ActiveSelf());
        // Exactly one warning: a silent drop fails, and so does a fault reported twice. The texts
        // are printed when the count is off.
        EXPECT_EQ(Warnings().size(), 1u) << ::testing::PrintToString(Warnings());
        // One bad entry must not get the whole store set aside as unreadable.
        EXPECT_FALSE(fs::exists(dir / "save.son.bad"));
        const ActorList board = ActorSystem::GetRank(10);
        ASSERT_EQ(board.size(), 1u);
        EXPECT_EQ(board[0]->Name, "老王");
        EXPECT_EQ(board[0]->Score, 4321);
        EXPECT_TRUE(Data::Get<bool>("CloseMusic"));
        // The store is written again in the course of a frame, so the file is read only after one
        // has run.
        Frame();
        const auto stored = SonUtility::FromSon<std::shared_ptr<SaveMap>>(SaveText());
        ASSERT_TRUE(stored) << SaveText();
        // The entry must be gone from the file too, not just from memory, or the next start would
        // meet it and warn again.
        EXPECT_EQ(stored->Find(GameInProgress::Key), nullptr) << SaveText();
        EXPECT_NE(stored->Find("SaveActor"), nullptr);
    }

private:
    // Index into `logs` of the first entry logged after SetUp.
    size_t from = 0;
};

// A kept game given as raw text, for faults met while it is being read, before there are any
// values to check.
struct UnreadableCase {
    const char* name;
    // The Son text under the key.
    std::string game;
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadableGameTest : public GameInProgressTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableGameTest, IsDroppedWithAWarningWhileTheRestLoads)
{
    // The broken cases log why, on purpose; each case checks its own outcome.
    AllowErrorLog("");
    // No game has to be played first: the text goes into the store exactly as the case gives it.
    WriteStore(GetParam().game);
    ExpectDroppedAndTheRestLoaded();
}

// In valid text an object ends with its FullName and a list with a string naming its type, so
// goodWithoutItsFields and unknownList are well formed and fail on content. In the tooDeep case
// 600 brackets open and 600 close, which leaves the depth as the fault. In beyondEveryWidth a 1
// with 400 zeros exceeds even a double, whose largest value is about 1.8e308. A bare null counts
// as an unusable game, not as an absent one.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnreadableGameTest,
    ::testing::Values(
        // A later version's game, or any type this one does not know.
        UnreadableCase{"unknownType", R"({"Day":3,"FullName":"SavedGameV2"})"},
        UnreadableCase{"notAGame", "true"}, UnreadableCase{"null", "null"},
        UnreadableCase{"wrongFieldKind", R"({"Day":"三","FullName":"SavedGame"})"},
        UnreadableCase{"goodWithoutItsFields",
                       R"({"Day":3,"Goods":[{"Id":1,"FullName":"SavedGood"}, )"
                       R"("List<SavedGood>"],"FullName":"SavedGame"})"},
        UnreadableCase{"unknownList", R"({"Day":3,"Goods":[1, "List<Thing>"],)"
                                      R"("FullName":"SavedGame"})"},
        // Faults the lexer and the parser meet, confined to the game.
        UnreadableCase{"exponent", R"({"Day":3,"Money":1e30,"FullName":"SavedGame"})"},
        UnreadableCase{"fractionWithExponent", R"({"Day":3,"Money":1.5e3,"FullName":"SavedGame"})"},
        UnreadableCase{"notANumber", R"({"Day":3,"Money":nan,"FullName":"SavedGame"})"},
        UnreadableCase{"loneMinus", R"({"Day":3,"Money":-,"FullName":"SavedGame"})"},
        UnreadableCase{"beyondEveryWidth", R"({"Day":3,"Money":1)" + std::string(400, '0') +
                                               R"(,"FullName":"SavedGame"})"},
        UnreadableCase{"duplicateKey", R"({"Day":3,true:1,true:2,"FullName":"SavedGame"})"},
        UnreadableCase{"strayWordsAndCommas",
                       R"({"Day":3,,,"Money" money 7,"FullName":"SavedGame"})"},
        UnreadableCase{"tooDeep", R"({"Day":3,"Money":)" + std::string(600, '[') +
                                      std::string(600, ']') + R"(,"FullName":"SavedGame"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding one to this overflows, so a limit check written as a sum would go wrong on it.
constexpr int32_t Most = std::numeric_limits<int32_t>::max();
// Has no positive counterpart in int32_t, so a check that negates the value or takes its absolute
// value would overflow.
constexpr int32_t Least = std::numeric_limits<int32_t>::min();

// A kept game that reads without error but holds values that cannot be played on. `damage` changes
// the game in memory, before it is turned into text.
struct UnplayableCase {
    const char* name;
    std::function<void(SavedGame&)> damage;
};

void PrintTo(const UnplayableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnplayableGameTest : public GameInProgressTest,
                           public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(UnplayableGameTest, IsDroppedWithAWarningWhileTheRestLoads)
{
    // The broken cases log why, on purpose; each case checks its own outcome.
    AllowErrorLog("");
    // Every case plays its own fresh game, so damage done to the shared lists and goods of one
    // never reaches another.
    const auto game = PlayedGame();
    ASSERT_TRUE(game);
    GetParam().damage(*game);
    // The damaged game goes through the real serializer, so the text itself is sound and the
    // loader's checks on the values have to find the fault.
    WriteStore(SonUtility::ToSon(game));
    ExpectDroppedAndTheRestLoaded();
}

// Most cases change a single field of an otherwise good game, so a drop points to the check on
// that field. Null lists and null elements are among them because the lists hold shared pointers,
// which the text can give as null. Several limits are tried just past their edge, such as
// CargoNumMax + 1 and DayMax + 1, and again far outside, where careless arithmetic could overflow.
INSTANTIATE_TEST_SUITE_P(
    Entries, UnplayableGameTest,
    ::testing::Values(
        UnplayableCase{"dayZero", [](SavedGame& g) { g.Day = 0; }},
        UnplayableCase{"noGoods", [](SavedGame& g) { g.Goods->clear(); }},
        UnplayableCase{"goodTheTableLacks", [](SavedGame& g) { g.Goods->at(0)->Id = 99999; }},
        UnplayableCase{"goodTwice", [](SavedGame& g) { g.Goods->push_back(g.Goods->at(0)); }},
        UnplayableCase{"noReportList", [](SavedGame& g) { g.Reports.reset(); }},
        UnplayableCase{"nullGood", [](SavedGame& g) { g.Goods->at(0).reset(); }},
        UnplayableCase{"nullReport", [](SavedGame& g) { g.Reports->push_back(nullptr); }},
        UnplayableCase{"nullPriceRange", [](SavedGame& g) { g.Seen->push_back(nullptr); }},
        UnplayableCase{"nullJournalEntry", [](SavedGame& g) { g.Journal->push_back(nullptr); }},
        UnplayableCase{"gameGeneratorTorn", [](SavedGame& g) { g.Rand.resize(g.Rand.size() / 2); }},
        UnplayableCase{"engineGeneratorAllZero", [](SavedGame& g) { g.EngineRand = "0 0"; }},
        UnplayableCase{"engineGeneratorText", [](SavedGame& g) { g.EngineRand = "天 地"; }},
        UnplayableCase{"engineGeneratorSigned", [](SavedGame& g) { g.EngineRand = "-1 5"; }},
        // Numbers no play can reach.
        UnplayableCase{"goodCountNegative", [](SavedGame& g) { g.Goods->at(0)->Num = -5; }},
        UnplayableCase{"goodCountLeast", [](SavedGame& g) { g.Goods->at(0)->Num = Least; }},
        UnplayableCase{"goodCountBeyondTheWarehouse",
                       [](SavedGame& g) { g.Goods->at(0)->Num = g.CargoNumMax + 1; }},
        UnplayableCase{"cargoBeyondTheWarehouse",
                       [](SavedGame& g) {
                           // The two counts add up to 120: the stock of all goods has to be
                           // checked as a sum, while the case before this one tests a single
                           // count.
                           g.Goods->at(0)->Num = 60;
                           g.Goods->at(1)->Num = 60;
                       }},
        UnplayableCase{"warehouseNegative",
                       [](SavedGame& g) {
                           // Goods are in stock as well, so the case sets 40 of them against a
                           // size below zero and does not rest on an empty warehouse.
                           g.Goods->at(0)->Num = 40;
                           g.CargoNumMax = -5;
                       }},
        UnplayableCase{"warehouseHuge", [](SavedGame& g) { g.CargoNumMax = Most; }},
        UnplayableCase{"priceNegative", [](SavedGame& g) { g.Goods->at(0)->Price = -50; }},
        UnplayableCase{"priceZero", [](SavedGame& g) { g.Goods->at(0)->Price = 0; }},
        UnplayableCase{"priceBeyondAnyEvent",
                       [](SavedGame& g) { g.Goods->at(0)->Price = 1000000000; }},
        UnplayableCase{"costNegative", [](SavedGame& g) { g.Goods->at(0)->Cost = -1; }},
        UnplayableCase{"dayPastTheLast", [](SavedGame& g) { g.Day = g.DayMax + 1; }},
        UnplayableCase{"dayMaxHuge", [](SavedGame& g) { g.DayMax = Most; }},
        UnplayableCase{"moneyNegative", [](SavedGame& g) { g.Money = -1; }},
        UnplayableCase{"debtNegative", [](SavedGame& g) { g.Debt = -1; }},
        UnplayableCase{"moneyRateBeyondTheEvents", [](SavedGame& g) { g.MoneyRate = -10; }},
        UnplayableCase{"debtRateNegative", [](SavedGame& g) { g.DebtRate = -10; }},
        UnplayableCase{"debtRateHuge", [](SavedGame& g) { g.DebtRate = 1e30f; }},
        UnplayableCase{"healthMillion", [](SavedGame& g) { g.HP = 1000000; }},
        UnplayableCase{"healthBeyondTheEvents", [](SavedGame& g) { g.HP = -1000; }},
        UnplayableCase{"reputationMillion", [](SavedGame& g) { g.Reputation = 1000000; }},
        UnplayableCase{"scoreMultZero", [](SavedGame& g) { g.ScoreMult = 0; }},
        UnplayableCase{"scoreMultNegative", [](SavedGame& g) { g.ScoreMult = -1; }},
        UnplayableCase{"hospitalPriceNegative", [](SavedGame& g) { g.HospitalPriceMult = -3500; }},
        UnplayableCase{"rentalPriceZero", [](SavedGame& g) { g.CargoPriceMult = 0; }},
        UnplayableCase{"contrabandCostNegative", [](SavedGame& g) { g.IllegalCost = -10; }},
        UnplayableCase{"seenPricesInverted",
                       [](SavedGame& g) {
                           // The fields are id, low and high, so this range runs from 15 down to
                           // 12. The id belongs to a good of the game, which leaves the order as
                           // the thing to catch.
                           g.Seen->push_back(std::make_shared<SavedPriceRange>(
                               SavedPriceRange{g.Goods->at(0)->Id, 15, 12}));
                       }},
        UnplayableCase{"seenPricesOfNoGood",
                       [](SavedGame& g) {
                           // The reverse of the case above: 12 to 15 is in order, but no good has
                           // this id.
                           g.Seen->push_back(
                               std::make_shared<SavedPriceRange>(SavedPriceRange{99999, 12, 15}));
                       }},
        UnplayableCase{"gameGeneratorWordHuge",
                       [](SavedGame& g) {
                           // The state is a text of numbers parted by spaces, and this swaps the
                           // first one, up to the first space. The new value is far above
                           // 4294967295, the most that 32 bits hold.
                           g.Rand.replace(0, g.Rand.find(' '), "99999999999999");
                       }},
        UnplayableCase{"gameGeneratorWordSigned",
                       [](SavedGame& g) { g.Rand.replace(0, g.Rand.find(' '), "-1"); }},
        UnplayableCase{"gameGeneratorAllZero",
                       [](SavedGame& g) {
                           // Builds a state of the right shape, 624 words and then the place among
                           // them, so counting and parsing find nothing wrong. Only the content is
                           // bad: with every word zero the generator could produce nothing but
                           // zeros.
                           std::string zeros;
                           for (int i = 0; i < 624; ++i)
                               zeros += "0 ";
                           g.Rand = zeros + "624";
                       }},
        UnplayableCase{"gameGeneratorPlacePastItsWords",
                       [](SavedGame& g) {
                           // Replaces the last number, which is the place, and leaves the words
                           // alone. 625 is one more than the 624 words.
                           g.Rand.replace(g.Rand.rfind(' ') + 1, std::string::npos, "625");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above fail for their damage alone: the same game undamaged is offered and
// continued on its day.
TEST_F(GameInProgressTest, TheSameGameUndamagedIsOfferedAndContinued)
{
    // Takes the same path as the damaged cases, with the damage left out.
    const auto game = PlayedGame();
    ASSERT_TRUE(game);
    WriteStore(SonUtility::ToSon(game));
    Start();
    // Also shows that playing the game logs no warning, so the single one in the damaged cases
    // comes from loading.
    EXPECT_TRUE(Warnings().empty()) << ::testing::PrintToString(Warnings());
    ASSERT_TRUE(Util::FindName(&Open<PanelTitle>()->Object(), "ContinueButton")->ActiveSelf());
    Press<PanelTitle>("ContinueButton");
    Frame();
    Frame();
    ASSERT_NE(Open<PanelMain>(), nullptr);
    // Day 2 is the day PlayedGame reached, so the game was continued and not begun anew.
    EXPECT_EQ(TextOf<PanelMain>("Day_Text"), "第2/40天");
    // The leaderboard entry written beside the game is still there after continuing.
    EXPECT_EQ(ActorSystem::GetRank(10).size(), 1u);
}

// A store written before games were kept loads as it did, and offers nothing.
TEST_F(GameInProgressTest, AStoreWithoutAKeptGameLoadsAsBefore)
{
    // Written out by hand instead of through ToSon, so the test holds the loader to this exact
    // text even if the serializer changes.
    std::ofstream(SavePath(), std::ios::binary)
        << R"({"SaveActor":[{"Score":1200,"Name":"abc","FullName":"Actor"}, "List<Actor>"],)"
           R"("CloseMusic":true,"CloseSound":false,"FullName":"Dictionary<string,any>"})";
    Start();
    EXPECT_TRUE(Warnings().empty()) << ::testing::PrintToString(Warnings());
    EXPECT_FALSE(Util::FindName(&Open<PanelTitle>()->Object(), "ContinueButton")->ActiveSelf());
    // The list in the text has two elements, but the last is the string naming its type, so one
    // actor must come out.
    ASSERT_EQ(ActorSystem::GetRank(10).size(), 1u);
    EXPECT_EQ(ActorSystem::GetRank(10)[0]->Score, 1200);
    EXPECT_TRUE(Data::Get<bool>("CloseMusic"));
}

} // namespace
