#pragma once

#include "System/ItemSystem/Item.h"
#include "System/ItemSystem/PriceMemory.h"
#include "System/UISystem/Control.h"

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class RichText;
} // namespace engine

// One row of the market or the cargo list; the whole row is its button.
class ControlGood : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Main/ControlGood";

    // A `num` of 0 shows "∞": market rows pass 0, since the market never runs out. A row
    // that showed another good before is first put back as its prefab made it, so a list
    // can keep its rows from one refresh to the next instead of building them again.
    void Init(const std::string& goodName, int32_t price, int32_t num,
              std::function<void()> action);
    // A market row: where `price` stands between the lowest and highest seen, once two
    // different prices have been seen; nothing before that.
    void ShowMemory(int32_t price, std::optional<PriceMemory::Range> seen);
    // A cargo row: today's price and the gain or loss per unit against the cost, or, when
    // the good is not traded here today, a dimmed row that says so.
    void ShowToday(const Item& item);
    // Contraband carries a mark in every list, since selling it costs reputation.
    void MarkContraband(bool illegal);

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    // What Show* and MarkContraband change, as the prefab made it.
    struct Look {
        engine::Color name;
        std::optional<engine::Color> background;
        std::string today;
        bool memoryShown = false;
        engine::Vec2 markMin, markMax;
        bool contraband = false;
    };

    Look Current() const;
    void Restore(const Look& look);

    std::optional<Look> fresh; // kept by the first Init

    engine::RichText* nameText = nullptr;
    engine::RichText* priceText = nullptr;
    engine::RichText* numText = nullptr;

    // Beyond the bound widgets above: what the row adds for the player's decision.
    engine::RichText* todayText = nullptr;
    engine::GameObject* memory = nullptr;
    engine::GameObject* memoryMark = nullptr;
    engine::GameObject* contrabandMark = nullptr;
};
