/*
 * Tests the random helpers by their results and by how far they advance the shared generator. A
 * test copies the generator, calls a helper and compares the generator with the copy moved on by
 * the expected number of draws. That makes the draw count part of the contract, since a changed
 * count would shift every later pick under the same seed. Seeding before each test keeps the runs
 * repeatable.
 */
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <span>
#include <vector>

namespace {

// The generator's state after `draws` more draws from `before`.
RandomUtil::RandomEngine After(RandomUtil::RandomEngine before, int draws)
{
    // The engine is passed by value, so discarding moves only this copy and leaves the caller's
    // saved state usable.
    before.discard(static_cast<unsigned long long>(draws));
    return before;
}

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Util::SeedRand(7); }

    std::vector<int> list{1, 2, 3, 4, 5, 6};
};

// A requested count, the size expected back and the number of draws it should cost on the
// six-element list.
struct SubsetCase {
    int num;
    size_t size;
    int draws;
};

class ListSubsetTest : public RandomUtilTest, public ::testing::WithParamInterface<SubsetCase> {};

TEST_P(ListSubsetTest, DrawsOncePerDiscardedElementAndKeepsTheListOrder)
{
    const SubsetCase c = GetParam();
    // This must be a copy, not a reference, or it would advance together with the generator and
    // the comparison would fail.
    const auto before = Util::Rand();
    const std::vector<int> picked = Util::PickRandom(list, c.num);
    EXPECT_EQ(picked.size(), c.size);
    // The source list is ascending, so a sorted result means its order was kept; the set below
    // would shrink if an element were picked twice.
    EXPECT_TRUE(std::is_sorted(picked.begin(), picked.end()));
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
    EXPECT_TRUE(Util::Rand() == After(before, c.draws));
}

// Draws equal the elements dropped: keeping 2 of 6 costs 4. A request above the size returns the
// whole list without drawing, and a negative one counts as zero, dropping all six.
INSTANTIATE_TEST_SUITE_P(Counts, ListSubsetTest,
                         ::testing::Values(SubsetCase{8, 6, 0}, SubsetCase{6, 6, 0},
                                           SubsetCase{5, 5, 1}, SubsetCase{2, 2, 4},
                                           SubsetCase{0, 0, 6}, SubsetCase{-1, 0, 6}));

class ArraySubsetTest : public RandomUtilTest, public ::testing::WithParamInterface<SubsetCase> {};

TEST_P(ArraySubsetTest, DrawsOncePerKeptElement)
{
    const SubsetCase c = GetParam();
    const auto before = Util::Rand();
    const std::vector<int> picked = Util::PickRandom(std::span<const int>(list), c.num);
    EXPECT_EQ(picked.size(), c.size);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), picked.size());
    EXPECT_TRUE(Util::Rand() == After(before, c.draws));
}

// Here draws equal the elements kept, so a full request for 6 costs 6, while 8 exceeds the size
// and returns everything without a draw.
INSTANTIATE_TEST_SUITE_P(Counts, ArraySubsetTest,
                         ::testing::Values(SubsetCase{8, 6, 0}, SubsetCase{6, 6, 6},
                                           SubsetCase{2, 2, 2}, SubsetCase{0, 0, 0}));

TEST_F(RandomUtilTest, TheArrayFormReturnsAFullRequestInDrawingOrder)
{
    bool reordered = false;
    // A random order can happen to match the original, so up to 20 attempts are allowed and the
    // loop stops at the first that differs.
    for (int i = 0; i < 20 && !reordered; ++i) {
        const std::vector<int> all = Util::PickRandom(std::span<const int>(list), 6);
        reordered = all != list;
    }
    EXPECT_TRUE(reordered);
    EXPECT_EQ(Util::PickRandom(list, 6), list);
}

TEST_F(RandomUtilTest, SinglePicksDrawOnceAndLeaveTheCollectionAlone)
{
    const std::map<std::string, int> dictionary{{"a", 1}, {"b", 2}};
    auto before = Util::Rand();
    const int fromList = Util::PickRandom(list);
    const int fromArray = Util::PickRandom(std::span<const int>(list));
    const int fromDictionary = Util::PickRandom(dictionary);
    // Three single picks, one from each kind of collection, must cost exactly three draws in
    // total.
    EXPECT_TRUE(Util::Rand() == After(before, 3));
    EXPECT_TRUE(fromList >= 1 && fromList <= 6 && fromArray >= 1 && fromArray <= 6);
    EXPECT_TRUE(fromDictionary == 1 || fromDictionary == 2);
    EXPECT_EQ(Util::PickRandom(dictionary, 5).size(), 2u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RandomUtilTest, RandomInsertLandsBehindAtLeastMinElements)
{
    std::vector<int> empty;
    Util::RandomInsert(empty, 9, 0);
    EXPECT_EQ(empty, std::vector<int>{9});
    for (int i = 0; i < 30; ++i) {
        std::vector<int> copy = list;
        Util::RandomInsert(copy, 0, 4);
        // The list holds no 0, so the search finds the inserted element. With a minimum of 4 it
        // may land at index 4, 5 or 6, the last being the end of the list.
        const auto at = std::find(copy.begin(), copy.end(), 0) - copy.begin();
        EXPECT_GE(at, 4);
        EXPECT_LE(at, 6);
    }
}

TEST_F(RandomUtilTest, ASubsetIsANewListOfTheSameObjects)
{
    std::vector<std::shared_ptr<int>> objects;
    for (int i = 0; i < 6; ++i)
        objects.push_back(std::make_shared<int>(i));
    // Writing 42 through a picked pointer must show up in exactly one original, as the values
    // start at 0 to 5. Clearing the subset must not shorten the source.
    std::vector<std::shared_ptr<int>> picked = Util::PickRandom(objects, 3);
    *picked[0] = 42;
    picked.clear();
    EXPECT_EQ(objects.size(), 6u);
    EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](auto& p) { return *p == 42; }), 1);
}

TEST_F(RandomUtilTest, TheSameSeedReplaysTheSamePicks)
{
    Util::SeedRand(99);
    const std::vector<int> first = Util::PickRandom(std::span<const int>(list), 6);
    Util::SeedRand(99);
    EXPECT_EQ(Util::PickRandom(std::span<const int>(list), 6), first);
}

} // namespace
