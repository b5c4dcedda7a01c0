// The Picks are the standard Mersenne twister seeded through a seed sequence of the mixed
// seed's two halves, both computed by code of its own; its draws and text form are the
// library's.

#include "Model/Picks.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Builds the expected generator from the standard library. The seed is mixed as in SplitMix64,
// with unsigned 64-bit arithmetic that wraps, and the low half enters the seed sequence before the
// high one; swapping them would give another stream.
std::mt19937 Reference(uint64_t seed)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::seed_seq seq{static_cast<uint32_t>(z), static_cast<uint32_t>(z >> 32)};
    return std::mt19937(seq);
}

TEST(PicksTest, SeedsAsTheStandardSeedSequenceDoes)
{
    for (uint64_t seed = 0; seed < 300; ++seed) {
        Model::Picks picks;
        // The factor puts the counter into both 32-bit halves: 2 becomes 0x200000005, high half 2
        // and low half 5. Both halves are thus exercised.
        picks.Seed(seed * 0x100000001ull + 3);
        std::mt19937 reference = Reference(seed * 0x100000001ull + 3);
        std::ostringstream library;
        library << reference;
        ASSERT_EQ(picks.Text(), library.str()) << seed;
        // The twister holds 624 words, so 1500 draws make it renew its whole state more than once.
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(picks.Engine()(), reference()) << seed;
    }
}

TEST(PicksTest, BelowTakesOneNumberAndStaysInRange)
{
    for (const int32_t n : {0, 1, 2, 5, 6, 1000, 2147483647}) {
        Model::Picks picks;
        picks.Seed(11);
        std::mt19937 reference = Reference(11);
        for (int i = 0; i < 500; ++i) {
            const int32_t drawn = picks.Below(n);
            // One library draw is matched to each Below call, even for n of 0 or 1. A Below that
            // drew again or skipped its draw would leave the two engines apart at the final
            // comparison.
            reference();
            ASSERT_GE(drawn, 0);
            ASSERT_LT(drawn, n == 0 ? 1 : n);
        }
        EXPECT_EQ(picks.Engine()(), reference()) << n;
    }
}

TEST(PicksTest, TheTextFormIsTheLibrarysAndRefusesAPartOne)
{
    Model::Picks picks;
    picks.Seed(4);
    // Moves the engine on, so the text must carry the position in the stream and not just the
    // fresh seeding.
    picks.Below(3);
    std::mt19937 reference = Reference(4);
    reference();
    std::ostringstream library;
    library << reference;
    EXPECT_EQ(picks.Text(), library.str());
    std::mt19937 fromText;
    std::istringstream(picks.Text()) >> fromText;
    EXPECT_EQ(fromText, reference);
    Model::Picks read;
    ASSERT_TRUE(read.SetText(picks.Text()));
    EXPECT_EQ(read, picks);
    const std::string whole = picks.Text();
    for (const std::string& bad : {std::string(), whole.substr(0, whole.size() / 2), whole + " 7",
                                   std::string("x") + whole}) {
        // A refused text must leave the object as it was, here equal to a newly built one.
        Model::Picks untouched;
        EXPECT_FALSE(untouched.SetText(bad));
        EXPECT_EQ(untouched, Model::Picks());
    }
}

} // namespace
