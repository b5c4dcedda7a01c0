#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
}

// The best ten games, highest score first, built once when the board opens.
class PanelRank : public UIPanel {
public:
    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::Button* closeButton = nullptr;
    engine::GameObject* content = nullptr;
};
