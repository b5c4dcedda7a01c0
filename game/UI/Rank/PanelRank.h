#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
}

// The best ten games, highest score first, built once when the board opens.
class PanelRank : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Rank/PanelRank";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::Button* closeButton = nullptr;
    engine::GameObject* content = nullptr;
    class ControlRank* latestRow = nullptr;
};
