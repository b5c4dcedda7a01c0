// Whatever the writer writes, both readers read back to the same value: the save file the
// game writes today must load tomorrow, whatever score or name it holds.
#include "Son/Core/CanonicalReader.h"
#include "Son/Core/ClassType.h"
#include "Son/SonScript/SonUtility.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <any>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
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
    std::vector<T> values = {T(0), T(1), T(-1), Limits::max(), Limits::lowest(), Limits::min()};
    if constexpr (std::is_floating_point_v<T>) {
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
    std::string longChinese;
    for (int i = 0; i < 2000; ++i)
        longChinese += "四十天发财";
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
    const engine::LogSink previous =
        engine::SetLogSink([&logged](engine::LogSeverity, std::string_view) { ++logged; });
    std::vector<T> read;
    const auto fast = Son::CanonicalReader::Read(text);
    EXPECT_TRUE(fast.has_value()) << text.substr(0, 200);
    if (fast) read.push_back(std::any_cast<T>(*fast));
    std::any full = SonUtility::ReadWithParser(text);
    engine::SetLogSink(previous);
    EXPECT_EQ(logged, 0) << text.substr(0, 200);
    EXPECT_TRUE(std::any_cast<T>(&full) != nullptr) << text.substr(0, 200);
    if (std::any_cast<T>(&full) != nullptr) read.push_back(std::any_cast<T>(full));
    return read;
}

// Equal to the bit, so that -0 is not taken for 0.
template <class F> bool Same(F a, F b)
{
    if constexpr (std::is_same_v<F, float>)
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    else
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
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
            EXPECT_TRUE(Same(read->Single, widths->Single)) << read->Single;
            EXPECT_TRUE(Same(read->Wide, widths->Wide)) << read->Wide;
            EXPECT_EQ(read->Flag, widths->Flag);
            EXPECT_EQ(read->Text, widths->Text);
        }
    }
}

// The store as the game keeps it: the switches and a leaderboard with every score and name,
// and the integers an untyped value keeps exactly, however wide.
TEST(RoundTripTest, TheStoreComesBackEqual)
{
    auto board = std::make_shared<ActorList>();
    for (const int32_t score : Extremes<int32_t>()) {
        for (const std::string& name : Names())
            board->push_back(MakeActor(score, name));
    }
    auto store = std::make_shared<SaveMap>();
    store->Set("SaveActor", std::any(board));
    store->Set("CloseMusic", std::any(true));
    store->Set("CloseSound", std::any(false));
    for (const int64_t number : Extremes<int64_t>())
        store->Set("long " + std::to_string(number), std::any(number));
    for (const int32_t number : Extremes<int32_t>())
        store->Set("int " + std::to_string(number), std::any(number));
    for (const std::string& name : Names())
        store->Set("text " + name, std::any(name));

    const std::string written = SonUtility::ToSon(store);
    for (const auto& read : ReadBothWays(store)) {
        EXPECT_EQ(SonUtility::ToSon(read), written);
        const auto& readBoard =
            std::any_cast<const std::shared_ptr<ActorList>&>(*read->Find("SaveActor"));
        ASSERT_EQ(readBoard->size(), board->size());
        for (size_t i = 0; i < board->size(); ++i) {
            EXPECT_EQ((*readBoard)[i]->Score, (*board)[i]->Score);
            EXPECT_EQ((*readBoard)[i]->Name, (*board)[i]->Name);
        }
        for (const int64_t number : Extremes<int64_t>()) {
            const std::any* value = read->Find("long " + std::to_string(number));
            ASSERT_NE(value, nullptr);
            const bool narrow = number >= INT32_MIN && number <= INT32_MAX;
            EXPECT_EQ(narrow ? std::any_cast<int32_t>(*value) : std::any_cast<int64_t>(*value),
                      number);
        }
    }
}

} // namespace
