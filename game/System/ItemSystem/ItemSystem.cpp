/*
 * Hands out the goods of the game in play as shared pointers, in a list built anew on each call.
 */
#include "System/ItemSystem/ItemSystem.h"

#include "System/PlayerData.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemSystem, ENGINE_NO_PROPERTIES);

void ItemSystem::Awake()
{
    SystemInit(this, "item");
}

std::vector<std::shared_ptr<Item>> ItemSystem::Items()
{
    std::vector<std::shared_ptr<Item>> items;
    if (!PlayerData::Ins) return items;
    const std::shared_ptr<Model::GoodList>& goods = PlayerData::Game().Goods;
    // The pointer addresses one good but owns the whole list, so no good is copied and changes
    // show through.
    for (Item& good : *goods)
        items.push_back(std::shared_ptr<Item>(goods, &good));
    return items;
}

std::vector<std::shared_ptr<Item>> ItemSystem::GetSellableItem()
{
    std::vector<std::shared_ptr<Item>> sellable;
    for (auto& item : Items())
        if (item->Sellable) sellable.push_back(std::move(item));
    return sellable;
}
