#include "System/ItemSystem/ItemSystem.h"

#include "Model/Int32Math.h"
#include "System/PlayerData.h"
#include "Util/Util.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemSystem, ENGINE_NO_PROPERTIES);

void ItemSystem::Awake()
{
    SystemInit(this, "item");
}

void ItemSystem::Init()
{
    Items.clear();
    for (const auto& config : PlayerData::Table().TbItem().DataList())
        if (config->IsInit) Items.push_back(std::make_shared<Item>(*config));
}

void ItemSystem::AddItem(int32_t itemId)
{
    Items.push_back(std::make_shared<Item>(*PlayerData::Table().TbItem().Get(itemId)));
}

// NOTE: the draws happen in this order (one engine range per good, one for the count,
// then Util's picks); replays with a fixed seed depend on it.
void ItemSystem::RandomItem()
{
    for (const auto& item : Items) {
        item->Sellable = false;
        item->Price = WrapAdd(item->BasePrice, engine::Random::Range(0, item->AddPrice));
    }
    const int32_t n = engine::Random::Range(5, 7);
    for (const auto& item : Util::PickRandom(Items, n))
        item->Sellable = true;
}

std::vector<std::shared_ptr<Item>> ItemSystem::GetSellableItem()
{
    std::vector<std::shared_ptr<Item>> sellable;
    for (const auto& item : Items)
        if (item->Sellable) sellable.push_back(item);
    return sellable;
}
