#include "System/ItemSystem/ItemSystem.h"

#include "Model/Rules.h"
#include "unit/System/ModelFixture.h"

namespace {

class ItemSystemTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        StartEngine();
        NewGame();
    }
};

TEST_F(ItemSystemTest, ANewGameKeepsTheGoodsMarkedForAGameInTableOrderWithNoStock)
{
    ASSERT_EQ(ItemSystem::Items().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Item& item = *ItemSystem::Items()[i];
        EXPECT_EQ(item.Id, static_cast<int32_t>(i + 1));
        EXPECT_EQ(item.Num, 0);
        EXPECT_EQ(item.Cost, 0);
        EXPECT_EQ(item.Price, 0);
        EXPECT_FALSE(item.Sellable);
    }
    EXPECT_EQ(ItemSystem::Items()[4]->BasePrice, 500);
    EXPECT_EQ(ItemSystem::Items()[4]->AddPrice, 1000);
    EXPECT_TRUE(ItemSystem::Items()[4]->IsIllegal);
    EXPECT_TRUE(ItemSystem::GetSellableItem().empty());
}

// The market the screens list is the game's own: what a row's good says is the game's
// good, and today's goods are the game's traded ones.
TEST_F(ItemSystemTest, TheMarketIsTheGamesOwnGoods)
{
    Player::NextDay();
    const auto items = ItemSystem::Items();
    ASSERT_EQ(items.size(), PlayerData::Game().Goods->size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].get(), &(*PlayerData::Game().Goods)[i]);
    items[1]->Num = 3;
    EXPECT_EQ(PlayerData::CargoNum(), 3);
    size_t traded = 0;
    for (const Model::Good& good : *PlayerData::Game().Goods)
        traded += good.Sellable ? 1 : 0;
    EXPECT_EQ(ItemSystem::GetSellableItem().size(), traded);
}

// A pointer a dialog holds stays usable when a new game replaces the goods.
TEST_F(ItemSystemTest, AHeldGoodOutlivesANewGame)
{
    const std::shared_ptr<Item> held = ItemSystem::Items()[0];
    held->Num = 5;
    PlayerData::Game() = Model::Rules::NewGame(PlayerData::Rules(), 3);
    EXPECT_EQ(held->Num, 5);
    EXPECT_EQ(ItemSystem::Items()[0]->Num, 0);
}

} // namespace
