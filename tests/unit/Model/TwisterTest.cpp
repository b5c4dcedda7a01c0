// The twister against the standard library's engine: the same numbers from the same plain
// seed and from a seed sequence whose words are almost all zero, and the same state after
// reading the library's text.

#include "Model/Twister.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// A seed sequence that hands over fixed words, so both engines start from the same state.
struct FixedWords {
    using result_type = uint32_t;
    Model::Twister::State words;
    template <class It> void generate(It begin, It end) const
    {
        for (size_t i = 0; begin != end; ++begin, ++i)
            *begin = words[i % words.size()];
    }
};

TEST(TwisterTest, DrawsAsTheLibraryEngineFromAPlainSeed)
{
    for (const uint32_t seed : {0u, 1u, 5489u, 4294967295u}) {
        Model::Twister twister;
        twister.Seed(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(twister(), reference()) << seed << " " << i;
    }
}

// The library repairs a state that would draw zeros for ever; a state with only the top
// bit of the first word set is already such a repair.
TEST(TwisterTest, SeedWordsThatWouldDrawOnlyZerosAreRepairedAsTheLibraryDoes)
{
    const uint32_t firsts[] = {0u, 0x7fffffffu, 0x80000000u, 1u};
    for (const uint32_t first : firsts) {
        FixedWords words{};
        words.words.fill(0);
        words.words[0] = first;
        Model::Twister twister;
        twister.SeedWords(words.words);
        std::mt19937 reference;
        reference.seed(words);
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(twister(), reference()) << first << " " << i;
    }
}

TEST(TwisterTest, ReadsTheLibrarysTextMidStream)
{
    std::mt19937 reference(77);
    for (int i = 0; i < 300; ++i)
        reference();
    std::ostringstream text;
    text << reference;
    Model::Twister twister;
    ASSERT_TRUE(twister.SetText(text.str()));
    EXPECT_EQ(twister.Text(), text.str());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(twister(), reference());
}

// The widest and narrowest words and every index the text can hold write as the library
// writes them, so saves read alike whichever side wrote them.
TEST(TwisterTest, WritesTheLibrarysTextForEdgeStates)
{
    const auto crafted = [](uint32_t word, uint32_t other, size_t index) {
        std::string text;
        for (size_t i = 0; i < Model::Twister::N; ++i)
            text += std::to_string(i % 2 ? other : word) + " ";
        return text + std::to_string(index);
    };
    const std::string texts[] = {crafted(4294967295u, 4294967295u, 0), crafted(0u, 1u, 1),
                                 crafted(1000000000u, 999999999u, 623),
                                 crafted(9u, 10u, Model::Twister::N)};
    for (const std::string& text : texts) {
        std::mt19937 reference;
        std::istringstream(text) >> reference;
        std::ostringstream library;
        library << reference;
        Model::Twister twister;
        ASSERT_TRUE(twister.SetText(text)) << text.substr(0, 40);
        EXPECT_EQ(twister.Text(), library.str()) << text.substr(0, 40);
        EXPECT_EQ(twister.Text(), text);
    }
}

TEST(TwisterTest, RefusesTextThatIsNoState)
{
    Model::Twister whole;
    const std::string text = whole.Text();
    const std::string bad[] = {"", "1 2 3", text + " 9", text.substr(0, text.rfind(' ')) + " 625",
                               "4294967296 " + text.substr(text.find(' ') + 1)};
    for (const std::string& t : bad) {
        Model::Twister untouched;
        EXPECT_FALSE(untouched.SetText(t)) << t.substr(0, 40);
        EXPECT_EQ(untouched, Model::Twister());
    }
}

} // namespace
