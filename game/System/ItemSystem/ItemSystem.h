#pragma once

#include "System/BaseSystem.h"
#include "System/ItemSystem/Item.h"

#include <memory>
#include <vector>

// The market as the screens see it: every good of the game in play, in catalogue order,
// and those traded today. The goods are the game's own (PlayerData::Game()); a pointer
// from here shares ownership of the game's list, so it stays valid while a dialog holds it.
class ItemSystem : public BaseSystem<ItemSystem> {
public:
    static std::vector<std::shared_ptr<Item>> Items();
    // Today's goods in Items order.
    static std::vector<std::shared_ptr<Item>> GetSellableItem();

    void Awake() override;
};
