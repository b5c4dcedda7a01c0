#pragma once

#include "System/ActorSystem/Actor.h"
#include "System/UISystem/Control.h"

#include <cstdint>

namespace engine {
class RichText;
}

// One leaderboard row: "place.name" and the score.
class ControlRank : public Control {
public:
    // `key` is the 1-based place.
    void Init(int32_t key, const Actor& actor);

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::RichText* nameText = nullptr;
    engine::RichText* scoreText = nullptr;
};
