#pragma once

#include "System/ActorSystem/Actor.h"
#include "System/UISystem/Control.h"

#include <cstdint>

namespace engine {
class GameObject;
class RichText;
} // namespace engine

// One leaderboard row: "place.name" and the score.
class ControlRank : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Rank/ControlRank";

    // `key` is the 1-based place.
    void Init(int32_t key, const Actor& actor);
    // Marks the row of the game just finished.
    void Highlight();

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::RichText* nameText = nullptr;
    engine::RichText* scoreText = nullptr;
    engine::GameObject* newBadge = nullptr;
};
