#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
}

// Why the player has forty days and a debt; its start button begins a new game.
class PanelStory : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Story/PanelStory";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnCloseButton();
    void OnNewButton();

    engine::Button* closeButton = nullptr;
    engine::Button* newButton = nullptr;
};
