// The Dice draw what the engine's generator draws from the same seed or state, so a game
// played by the rules rolls as the screens' game rolled.

#include "Model/Dice.h"
#include "Model/GameSon.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(DiceTest, DrawsAsTheEngineGeneratorFromTheSameSeed)
{
    for (const uint64_t seed : {0ull, 1ull, 2ull, 41ull, 20261223ull, 0xFFFFFFFFFFFFFFFFull}) {
        Model::Dice dice(seed);
        engine::Random random(seed);
        for (int i = 0; i < 2000; ++i) {
            switch (i % 4) {
            case 0: ASSERT_EQ(dice.Value(), random.NextValue()) << seed << " " << i; break;
            case 1: ASSERT_EQ(dice.Range(0, 1800), random.NextRange(0, 1800)); break;
            case 2: ASSERT_EQ(dice.Range(5, 7), random.NextRange(5, 7)); break;
            default: ASSERT_EQ(dice.Range(-3, 100000), random.NextRange(-3, 100000)); break;
            }
        }
        EXPECT_EQ(dice.GetState(), random.GetState());
    }
}

TEST(DiceTest, AnEmptyRangeGivesItsStartAndDrawsNothing)
{
    Model::Dice dice(9);
    const Model::Dice::State before = dice.GetState();
    EXPECT_EQ(dice.Range(4, 4), 4);
    EXPECT_EQ(dice.Range(4, -10), 4);
    EXPECT_EQ(dice.GetState(), before);
}

TEST(DiceTest, TheTextFormReadsBackAndRefusesWhatIsNoState)
{
    Model::Dice dice(77);
    dice.Value();
    Model::Dice read;
    ASSERT_TRUE(Model::GameSon::ReadDice(Model::GameSon::DiceText(dice), read));
    EXPECT_EQ(read, dice);
    for (const char* bad : {"", "0 0", "12", "12 zz", "1 2 3", "-"}) {
        Model::Dice untouched(5);
        EXPECT_FALSE(Model::GameSon::ReadDice(bad, untouched)) << bad;
        EXPECT_EQ(untouched, Model::Dice(5)) << bad;
    }
}

// Saves written before the text was made without a stream must still read, and new ones
// must read back under older builds: the text is the stream's, word for word.
TEST(DiceTest, TheTextFormIsTheHexStreamsAndReadsBack)
{
    const Model::Dice::State states[] = {
        {1, 0},
        {0, 1},
        {0xF, 0x10},
        {0xabcdef, 0x123456789},
        {0x8000000000000000ull, 0x7FFFFFFFFFFFFFFFull},
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull},
        {0x0123456789abcdefull, 0xfedcba9876543210ull},
        Model::Dice(1).GetState(),
        Model::Dice(20261223).GetState(),
    };
    for (const Model::Dice::State& state : states) {
        Model::Dice dice;
        ASSERT_TRUE(dice.SetState(state));
        std::ostringstream stream;
        stream << std::hex << state[0] << ' ' << state[1];
        const std::string text = Model::GameSon::DiceText(dice);
        EXPECT_EQ(text, stream.str());
        Model::Dice read;
        ASSERT_TRUE(Model::GameSon::ReadDice(text, read)) << text;
        EXPECT_EQ(read.GetState(), state) << text;
    }
}

} // namespace
