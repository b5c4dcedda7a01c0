#pragma once

#include "Model/RulesetKind.h"
#include "System/ActorSystem/Actor.h"
#include "System/UISystem/UIPanel.h"

#include <memory>
#include <string>

namespace engine {
class Button;
}

// The best ten games of one ruleset, highest score first: of the game just finished when
// opened from the game-over screen, else of the ruleset the title offers; its switch
// shows the other ruleset's board.
class PanelRank : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Rank/PanelRank";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

    // The switch's words while `kind`'s board shows: 经典榜 or 进阶榜.
    static std::string BoardLabel(Model::RulesetKind kind);

private:
    void Fill();

    engine::Button* closeButton = nullptr;
    engine::Button* boardButton = nullptr;
    Model::RulesetKind board = Model::RulesetKind::CLASSIC;
    std::shared_ptr<Actor> latest;
    engine::GameObject* content = nullptr;
    class ControlRank* latestRow = nullptr;
};
