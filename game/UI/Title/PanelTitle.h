#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
}

// The first screen and the one a game returns to: title music and the five ways out.
class PanelTitle : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Title/PanelTitle";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;
    UILayer GetLayer() override { return UILayer::STATIC; }

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnNewGame();

    engine::Button* newGame = nullptr;
    engine::Button* rank = nullptr;
    engine::Button* options = nullptr;
    engine::Button* exit = nullptr;
    engine::Button* test = nullptr;
};
