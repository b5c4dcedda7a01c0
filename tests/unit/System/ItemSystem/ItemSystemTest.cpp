/*
 * Tests how ItemSystem fills its goods for a new game and how RandomItem prices them and picks the
 * ones traded that day. Each test writes its goods table and starts a game through Start, then
 * reads ItemSystem's static state. Where exact results matter, random ranges are forced in the
 * order RandomItem draws them: one price offset per good, then the number of goods to trade.
 */
#include "System/ItemSystem/ItemSystem.h"

#include "unit/System/ModelFixture.h"

#include <algorithm>

#include <ostream>

namespace {

class ItemSystemTest : public ModelFixture {
protected:
    // The tables must be on disk before the engine starts, since the start reads them; this
    // replaces the default tables written by SetUp.
    void Start(const std::vector<GoodRow>& goods)
    {
        WriteTables(2000, 5000, goods);
        StartEngine();
        NewGame();
    }

    static std::vector<int32_t> SellableIds()
    {
        std::vector<int32_t> ids;
        for (const auto& item : ItemSystem::GetSellableItem())
            ids.push_back(item->Id);
        return ids;
    }

    static std::vector<GoodRow> Goods(int count)
    {
        std::vector<GoodRow> goods;
        for (int i = 1; i <= count; ++i)
            goods.push_back({i, "g" + std::to_string(i), 10 * i, 5});
        return goods;
    }
};

TEST_F(ItemSystemTest, InitKeepsTheGoodsMarkedForAGameInTableOrderWithNoStock)
{
    Start(DefaultGoods());
    // DefaultGoods has eight rows, but the last has isInit false, so seven remain.
    ASSERT_EQ(ItemSystem::Items.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Item& item = *ItemSystem::Items[i];
        EXPECT_EQ(item.Id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(item.Num, 0);
        EXPECT_EQ(item.Cost, 0);
        EXPECT_EQ(item.Price, 0);
        EXPECT_FALSE(item.Sellable);
    }
    EXPECT_EQ(ItemSystem::Items[4]->BasePrice, 500);
    EXPECT_EQ(ItemSystem::Items[4]->AddPrice, 1000);
    EXPECT_TRUE(ItemSystem::Items[4]->IsIllegal);
    EXPECT_TRUE(ItemSystem::GetSellableItem().empty());
}

TEST_F(ItemSystemTest, InitDropsThePreviousGamesObjects)
{
    Start(DefaultGoods());
    // Holding the old object keeps its address in use, so the pointer comparison after Init cannot
    // match by chance.
    const std::shared_ptr<Item> old = ItemSystem::Items[0];
    old->Num = 3;
    ItemSystem::Init();
    EXPECT_NE(ItemSystem::Items[0], old);
    EXPECT_EQ(ItemSystem::Items[0]->Num, 0);
}

TEST_F(ItemSystemTest, EveryGoodIsRepricedWithinItsBandTradedOrNot)
{
    Start(DefaultGoods());
    // The offsets 0 to 6 go to the goods in table order, so the third good, with base price 120,
    // must cost 122. All of them fit even the narrowest band, which is 25.
    for (int32_t i = 0; i < 7; ++i)
        eng->GetRandom().ForceRange(i);
    eng->GetRandom().ForceRange(5);
    ItemSystem::RandomItem();
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(ItemSystem::Items[i]->Price, ItemSystem::Items[i]->BasePrice + i);
    const std::vector<int32_t> ids = SellableIds();
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "today's goods keep the table order";
}

TEST_F(ItemSystemTest, ABandOfOneAlwaysGivesTheBasePrice)
{
    // The band's upper end is exclusive, so a band of 1 leaves only offset 0; a band of 0 must
    // give the base price as well.
    Start({{1, "a", 40, 1}, {2, "b", 50, 0}});
    for (int day = 0; day < 20; ++day) {
        ItemSystem::RandomItem();
        EXPECT_EQ(ItemSystem::Items[0]->Price, 40);
        EXPECT_EQ(ItemSystem::Items[1]->Price, 50);
    }
}

struct MarketCase {
    int goods;
    int32_t drawn; // the count of goods drawn for today
    size_t traded;
};

void PrintTo(const MarketCase& c, std::ostream* os)
{
    *os << c.goods << " goods, " << c.drawn << " drawn";
}

class MarketSizeTest : public ItemSystemTest, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(MarketSizeTest, TodaysGoodsAreTheDrawnCountOrAllOfThem)
{
    const MarketCase c = GetParam();
    Start(Goods(c.goods));
    for (int i = 0; i < c.goods; ++i)
        eng->GetRandom().ForceRange(0);
    eng->GetRandom().ForceRange(c.drawn);
    ItemSystem::RandomItem();
    const std::vector<int32_t> ids = SellableIds();
    EXPECT_EQ(ids.size(), c.traded);
    // adjacent_find sees only neighbouring duplicates, which is enough because the ids come in
    // ascending table order.
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
}

INSTANTIATE_TEST_SUITE_P(Counts, MarketSizeTest,
                         ::testing::Values(MarketCase{3, 5, 3}, MarketCase{5, 5, 5},
                                           MarketCase{5, 6, 5}, MarketCase{6, 6, 6},
                                           MarketCase{6, 5, 5}, MarketCase{10, 6, 6}));

TEST_F(ItemSystemTest, UnforcedDaysTradeFiveOrSixDistinctGoods)
{
    Start(Goods(10));
    for (int day = 0; day < 50; ++day) {
        ItemSystem::RandomItem();
        const size_t n = SellableIds().size();
        EXPECT_TRUE(n == 5 || n == 6) << n;
        // Goods that are not traded today are checked too. With a band of 5, good 3 must cost 30
        // to 34.
        for (const auto& item : ItemSystem::Items) {
            EXPECT_GE(item->Price, item->BasePrice);
            EXPECT_LT(item->Price, item->BasePrice + item->AddPrice);
        }
    }
}

TEST_F(ItemSystemTest, AddItemAppendsTheGoodFromTheTable)
{
    Start(DefaultGoods());
    // Good 8 is in the table but not in play at the start, so it can be added; id 99 has no row
    // and must throw.
    ItemSystem::AddItem(8);
    EXPECT_EQ(ItemSystem::Items.back()->Name, "门票");
    EXPECT_THROW(ItemSystem::AddItem(99), std::exception);
}

} // namespace
