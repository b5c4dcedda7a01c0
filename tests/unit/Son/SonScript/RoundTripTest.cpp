// Whatever the writer writes, both readers read back to the same value: the save file the
// game writes today must load tomorrow, whatever score or name it holds.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/SonScript/SonUtility.h"
#include "System/GameInProgress/GameInProgress.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every numeric width a data class may hold, next to the game's own Actor.
struct Widths {
    int32_t Narrow = 0;
    int64_t Long = 0;
    float Single = 0.0f;
    double Wide = 0.0;
    bool Flag = false;
    std::string Text;
};

// Registers the tag during static initialisation, ahead of every test, since both writing and
// reading a Widths depend on it.
[[maybe_unused]] const bool widthsRegistered = [] {
    Son::ClassType<Widths>("RoundTrip.Widths")
        .Field<&Widths::Narrow>("Narrow")
        .Field<&Widths::Long>("Long")
        .Field<&Widths::Single>("Single")
        .Field<&Widths::Wide>("Wide")
        .Field<&Widths::Flag>("Flag")
        .Field<&Widths::Text>("Text")
        .Register();
    return true;
}();

template <class T> std::vector<T> Extremes()
{
    using Limits = std::numeric_limits<T>;
    // For integers lowest() and min() are the same, so that value appears twice. For floating
    // types min() is the smallest positive normal number and lowest() the most negative one.
    std::vector<T> values = {T(0), T(1), T(-1), Limits::max(), Limits::lowest(), Limits::min()};
    if constexpr (std::is_floating_point_v<T>) {
        // The last three sit just past exact ranges: as a float, 16777217 (2^24 + 1) becomes
        // 16777216 and 2147483647 becomes 2^31, outside int32_t. 2^53 + 1 already rounds to 2^53
        // as a double.
        values.insert(values.end(),
                      {-T(0), Limits::denorm_min(), -Limits::denorm_min(), Limits::epsilon(),
                       T(0.1), T(-1) / T(3), T(16777217), T(2147483647), T(9007199254740993.0)});
    } else {
        values.insert(values.end(), {T(16777217), T(Limits::max() - 1), T(Limits::min() + 1)});
    }
    return values;
}

std::vector<std::string> Names()
{
    // Five characters of three bytes each, 2000 times, make a name of 30000 bytes.
    std::string longChinese;
    for (int i = 0; i < 2000; ++i)
        longChinese += "四十天发财";
    // The NUL name needs its length of 6 spelled out, or it would end after "nul". The last name
    // equals the tag key, which must cause no trouble when it is only a value.
    return {"",           "abc",
            "张三",       longChinese,
            "a\"b\\c",    std::string("nul\0in", 6),
            "🙂 emoji", "line\nbreak\ttab",
            "FullName"};
}

// Written, then read by the one-pass reader and by the lexer, parser and conversion; both
// must give a T, and the full reader must log nothing.
template <class T> std::vector<T> ReadBothWays(const T& value)
{
    const std::string text = SonUtility::ToSon(value);
    int logged = 0;
    // The sink counts into a local variable by reference, so the previous sink has to be put back
    // before this function returns.
    const engine::LogSink previous =
        engine::SetLogSink([&logged](engine::LogSeverity, std::string_view) { ++logged; });
    // Holds one value for each reader that succeeded. A reader that fails is reported here and
    // adds nothing, so callers can loop over the result without checking for gaps.
    std::vector<T> read;
    const auto fast = Son::CanonicalReader::Read(text);
    EXPECT_TRUE(fast.has_value()) << text.substr(0, 200);
    if (fast) read.push_back(std::any_cast<T>(*fast));
    std::any full = SonUtility::ReadWithParser(text);
    engine::SetLogSink(previous);
    EXPECT_EQ(logged, 0) << text.substr(0, 200);
    // The pointer form of any_cast gives null on a wrong type, where the value form would throw
    // and hide which text was at fault.
    EXPECT_TRUE(std::any_cast<T>(&full) != nullptr) << text.substr(0, 200);
    if (std::any_cast<T>(&full) != nullptr) read.push_back(std::any_cast<T>(full));
    return read;
}

// Equal to the bit, so that -0 is not taken for 0.
template <class F> bool Same(F a, F b)
{
    // 0.0f and -0.0f compare equal with ==, but their bits are 0x00000000 and 0x80000000. Types
    // other than float must be 8 bytes wide, or bit_cast does not compile.
    if constexpr (std::is_same_v<F, float>)
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    else
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// A kept game whose every field takes its turn at the extremes and at every name, row by
// row, with as many goods, reports, prices seen and journal lines as the row's number.
std::shared_ptr<SavedGame> MakeGame(size_t row)
{
    const auto ints = Extremes<int32_t>();
    const auto floats = Extremes<float>();
    const auto names = Names();
    // Each field reads the same list at its own offset, so neighbouring fields differ and every
    // field moves one place per row. In row 0 Day is 0, DayMax 1 and HP -1; in row 1 Day is 1 and
    // DayMax -1.
    auto at = [&](size_t k) { return ints[(row + k) % ints.size()]; };
    auto text = [&](size_t k) { return names[(row + k) % names.size()]; };
    auto game = std::make_shared<SavedGame>();
    game->Day = at(0);
    game->DayMax = at(1);
    game->HP = at(2);
    game->Reputation = at(3);
    game->Money = at(4);
    game->Debt = at(5);
    game->MoneyRate = floats[row % floats.size()];
    game->DebtRate = floats[(row + 1) % floats.size()];
    game->ScoreMult = floats[(row + 2) % floats.size()];
    game->CargoNumMax = at(6);
    game->CargoPriceMult = at(7);
    game->HospitalPriceMult = at(8);
    game->IllegalCost = at(9);
    // The lists hold row % 4 entries: rows 0, 4 and 8 leave them empty, and row 7 fills each with
    // three.
    for (size_t i = 0; i < row % 4; ++i) {
        // The total cost is widened to int64_t before multiplying, as the product can overflow 32
        // bits. In row 9 the first good multiplies INT32_MIN by itself, giving 2^62, which still
        // fits.
        game->Goods->push_back(std::make_shared<SavedGood>(
            SavedGood{at(i), at(i + 1), at(i + 2), at(i + 3), (row + i) % 2 == 0,
                      int64_t{at(i + 4)} * at(i + 5)}));
        game->Reports->push_back(std::make_shared<SavedReport>(SavedReport{text(i), text(i + 1)}));
        game->Seen->push_back(
            std::make_shared<SavedPriceRange>(SavedPriceRange{at(i + 4), at(i + 5), at(i + 6)}));
        game->Journal->push_back(std::make_shared<SavedJournalEntry>(
            SavedJournalEntry{at(i + 7), text(i + 2), text(i + 3)}));
    }
    game->Station = text(4);
    game->Over = row % 3 == 0;
    game->Rand = text(5);
    game->EngineRand = text(6);
    return game;
}

void ExpectSameGame(const SavedGame& read, const SavedGame& game)
{
    EXPECT_EQ(read.Day, game.Day);
    EXPECT_EQ(read.DayMax, game.DayMax);
    EXPECT_EQ(read.HP, game.HP);
    EXPECT_EQ(read.Reputation, game.Reputation);
    EXPECT_EQ(read.Money, game.Money);
    EXPECT_EQ(read.Debt, game.Debt);
    EXPECT_TRUE(Same(read.MoneyRate, game.MoneyRate)) << read.MoneyRate;
    EXPECT_TRUE(Same(read.DebtRate, game.DebtRate)) << read.DebtRate;
    EXPECT_TRUE(Same(read.ScoreMult, game.ScoreMult)) << read.ScoreMult;
    EXPECT_EQ(read.CargoNumMax, game.CargoNumMax);
    EXPECT_EQ(read.CargoPriceMult, game.CargoPriceMult);
    EXPECT_EQ(read.HospitalPriceMult, game.HospitalPriceMult);
    EXPECT_EQ(read.IllegalCost, game.IllegalCost);
    // ASSERT leaves only this function, which is enough to keep the dereferences below from
    // touching a null list.
    ASSERT_TRUE(read.Goods && read.Reports && read.Seen && read.Journal);
    // Sizes are asserted before each loop, because the loop indexes the read list by the length of
    // the expected one.
    ASSERT_EQ(read.Goods->size(), game.Goods->size());
    for (size_t i = 0; i < game.Goods->size(); ++i) {
        const SavedGood& a = *(*read.Goods)[i];
        const SavedGood& b = *(*game.Goods)[i];
        EXPECT_EQ(std::tie(a.Id, a.Price, a.Cost, a.Num, a.Sellable, a.TotalCost),
                  std::tie(b.Id, b.Price, b.Cost, b.Num, b.Sellable, b.TotalCost));
    }
    ASSERT_EQ(read.Reports->size(), game.Reports->size());
    for (size_t i = 0; i < game.Reports->size(); ++i) {
        EXPECT_EQ((*read.Reports)[i]->Title, (*game.Reports)[i]->Title);
        EXPECT_EQ((*read.Reports)[i]->Content, (*game.Reports)[i]->Content);
    }
    ASSERT_EQ(read.Seen->size(), game.Seen->size());
    for (size_t i = 0; i < game.Seen->size(); ++i) {
        const SavedPriceRange& a = *(*read.Seen)[i];
        const SavedPriceRange& b = *(*game.Seen)[i];
        EXPECT_EQ(std::tie(a.Id, a.Low, a.High), std::tie(b.Id, b.Low, b.High));
    }
    ASSERT_EQ(read.Journal->size(), game.Journal->size());
    for (size_t i = 0; i < game.Journal->size(); ++i) {
        const SavedJournalEntry& a = *(*read.Journal)[i];
        const SavedJournalEntry& b = *(*game.Journal)[i];
        EXPECT_EQ(std::tie(a.Day, a.Title, a.Text), std::tie(b.Day, b.Title, b.Text));
    }
    EXPECT_EQ(read.Station, game.Station);
    EXPECT_EQ(read.Over, game.Over);
    EXPECT_EQ(read.Rand, game.Rand);
    EXPECT_EQ(read.EngineRand, game.EngineRand);
}

// As many rows as it takes for every extreme and every name to reach every field.
size_t GameRows()
{
    // The longest list has 15 entries, so this gives 60 rows. The factor 4 matches the row % 4
    // list lengths: 9 integers or names against 4 lengths repeat only after 36 rows, so each
    // pairing occurs.
    return std::max({Extremes<int32_t>().size(), Extremes<float>().size(), Names().size()}) * 4;
}

std::shared_ptr<Actor> MakeActor(int32_t score, const std::string& name)
{
    auto actor = std::make_shared<Actor>();
    actor->Score = score;
    actor->Name = name;
    return actor;
}

TEST(RoundTripTest, EveryActorComesBackEqual)
{
    for (const int32_t score : Extremes<int32_t>()) {
        for (const std::string& name : Names()) {
            // The trace keeps 20 bytes of the name, since the longest one would flood a failure
            // report.
            SCOPED_TRACE(std::to_string(score) + " " + name.substr(0, 20));
            for (const auto& read : ReadBothWays(MakeActor(score, name))) {
                EXPECT_EQ(read->Score, score);
                EXPECT_EQ(read->Name, name);
            }
        }
    }
}

TEST(RoundTripTest, EveryWidthOfNumberComesBackToTheBit)
{
    const auto longs = Extremes<int64_t>();
    const auto singles = Extremes<float>();
    const auto wides = Extremes<double>();
    const auto narrows = Extremes<int32_t>();
    // Sized by the longest list, 15 floating values; the 9 integers wrap round, so no extreme is
    // left out.
    const size_t rows = std::max({longs.size(), singles.size(), wides.size(), narrows.size()});
    for (size_t row = 0; row < rows; ++row) {
        auto widths = std::make_shared<Widths>();
        widths->Narrow = narrows[row % narrows.size()];
        widths->Long = longs[row % longs.size()];
        widths->Single = singles[row % singles.size()];
        widths->Wide = wides[row % wides.size()];
        widths->Flag = row % 2 == 0;
        widths->Text = Names()[row % Names().size()];
        SCOPED_TRACE(SonUtility::ToSon(widths).substr(0, 400));
        for (const auto& read : ReadBothWays(widths)) {
            EXPECT_EQ(read->Narrow, widths->Narrow);
            EXPECT_EQ(read->Long, widths->Long);
            // Floating fields go through Same, as an ordinary comparison would accept a zero that
            // lost its sign.
            EXPECT_TRUE(Same(read->Single, widths->Single)) << read->Single;
            EXPECT_TRUE(Same(read->Wide, widths->Wide)) << read->Wide;
            EXPECT_EQ(read->Flag, widths->Flag);
            EXPECT_EQ(read->Text, widths->Text);
        }
    }
}

TEST(RoundTripTest, EveryKeptGameComesBackEqual)
{
    for (size_t row = 0; row < GameRows(); ++row) {
        const auto game = MakeGame(row);
        // Capped, because a game can carry several of the 30000-byte names.
        SCOPED_TRACE(SonUtility::ToSon(game).substr(0, 400));
        for (const auto& read : ReadBothWays(game))
            ExpectSameGame(*read, *game);
    }
}

// The store as the game keeps it: the game in progress, the switches and a leaderboard with every
// score and name, and the integers an untyped value keeps exactly, however wide.
TEST(RoundTripTest, TheStoreComesBackEqual)
{
    // Every score is paired with every name: 9 times 9 gives 81 actors.
    auto board = std::make_shared<ActorList>();
    for (const int32_t score : Extremes<int32_t>()) {
        for (const std::string& name : Names())
            board->push_back(MakeActor(score, name));
    }
    auto store = std::make_shared<SaveMap>();
    store->Set("SaveActor", std::any(board));
    store->Set("CloseMusic", std::any(true));
    store->Set("CloseSound", std::any(false));
    // Row 7 has 7 % 4 = 3 entries in each list, the most a row can have.
    const auto game = MakeGame(7);
    store->Set(GameInProgress::Key, std::any(game));
    // The prefixes keep the groups apart, as values such as 0 and 1 occur among both the long and
    // the int numbers.
    for (const int64_t number : Extremes<int64_t>())
        store->Set("long " + std::to_string(number), std::any(number));
    for (const int32_t number : Extremes<int32_t>())
        store->Set("int " + std::to_string(number), std::any(number));
    // Without the prefix the name FullName would become a key and collide with the dictionary's
    // own tag.
    for (const std::string& name : Names())
        store->Set("text " + name, std::any(name));

    const std::string written = SonUtility::ToSon(store);
    for (const auto& read : ReadBothWays(store)) {
        // Writing the result again covers every entry at once, but text cannot show which integer
        // type a value came back as; the loop at the end checks that.
        EXPECT_EQ(SonUtility::ToSon(read), written);
        const auto& readBoard =
            std::any_cast<const std::shared_ptr<ActorList>&>(*read->Find("SaveActor"));
        ASSERT_EQ(readBoard->size(), board->size());
        for (size_t i = 0; i < board->size(); ++i) {
            EXPECT_EQ((*readBoard)[i]->Score, (*board)[i]->Score);
            EXPECT_EQ((*readBoard)[i]->Name, (*board)[i]->Name);
        }
        ExpectSameGame(
            *std::any_cast<const std::shared_ptr<SavedGame>&>(*read->Find(GameInProgress::Key)),
            *game);
        // An untyped integer carries no width in the text, so it returns as int32_t when it fits
        // and as int64_t otherwise, whatever it was stored as. The long 16777217 comes back as
        // int32_t, while INT64_MAX stays int64_t.
        for (const int64_t number : Extremes<int64_t>()) {
            const std::any* value = read->Find("long " + std::to_string(number));
            ASSERT_NE(value, nullptr);
            const bool narrow = number >= INT32_MIN && number <= INT32_MAX;
            // any_cast needs the exact type and throws otherwise, so choosing the branch by range
            // is itself the check on the type.
            EXPECT_EQ(narrow ? std::any_cast<int32_t>(*value) : std::any_cast<int64_t>(*value),
                      number);
        }
    }
}

} // namespace
