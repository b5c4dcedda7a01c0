/*
 * Takes one OrderedMap through replacing, a refused add, removing, appending and clearing. Entries
 * are flattened to "key=value" strings in iteration order, so one comparison checks order and
 * contents together.
 */
#include "Son/Core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Keys(const Son::OrderedMap<std::string, int>& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key + "=" + std::to_string(value));
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrderThroughReplaceAndRemove)
{
    Son::OrderedMap<std::string, int> map;
    map.Set("a", 1);
    map.Set("b", 2);
    map.Set("c", 3);
    map.Set("a", 4);
    // Add refuses a key already present and leaves its value alone, so b is still 2 below; Set
    // overwrites.
    EXPECT_FALSE(map.Add("b", 9));
    EXPECT_TRUE(map.Remove("a"));
    EXPECT_FALSE(map.Remove("a"));
    map.Set("d", 5);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b=2", "c=3", "d=5"}));
    // The index follows the entries that moved up.
    ASSERT_NE(map.Find("c"), nullptr);
    EXPECT_EQ(*map.Find("c"), 3);
    *map.Find("d") = 6;
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b=2", "c=3", "d=6"}));
    EXPECT_EQ(map.Find("a"), nullptr);
    map.Clear();
    EXPECT_TRUE(map.Empty());
    EXPECT_FALSE(map.Contains("b"));
}

} // namespace
