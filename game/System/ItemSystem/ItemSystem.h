#pragma once

#include "System/BaseSystem.h"
#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <memory>
#include <vector>

// The market: every good of the current game, re-priced each day, five or six of them
// traded here today.
class ItemSystem : public BaseSystem<ItemSystem> {
public:
    // In goods-table order; the same list object for the whole process.
    static inline std::vector<std::shared_ptr<Item>> Items;

    // Rebuilds Items for a new game from the goods marked IsInit; no stock.
    static void Init();
    static void AddItem(int32_t itemId);
    // Re-prices every good, then picks today's goods with Util's generator.
    static void RandomItem();
    // Today's goods in Items order, as a new list of the shared objects.
    static std::vector<std::shared_ptr<Item>> GetSellableItem();

    void Awake() override;
};
