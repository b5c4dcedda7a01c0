#pragma once

#include "System/ActorSystem/Actor.h"
#include "System/Data.h"
#include "System/UISystem/Control.h"

#include <cstdint>

namespace engine {
class GameObject;
class RichText;
class Text;
} // namespace engine

// One leaderboard row: "place.name" and the score.
class ControlRank : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Rank/ControlRank";

    // `key` is the 1-based place.
    void Init(int32_t key, const Actor& actor);
    // Marks the row of the game just finished, and says whether it is kept yet: a
    // browser stores it a moment later, and a tab closed before then would lose it.
    void Highlight();
    void ShowSaveState(Data::SaveState state);
    static constexpr std::string_view SavedBadge = "本局";
    static constexpr std::string_view SavingBadge = "保存中";
    static constexpr std::string_view FailedBadge = "未保存";
    // The name's width on the highlighted row, left of the badge.
    static constexpr float NameBesideBadge = 220;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::RichText* nameText = nullptr;
    engine::RichText* scoreText = nullptr;
    engine::GameObject* newBadge = nullptr;
    engine::Text* badgeText = nullptr;
};
