#pragma once

#include "System/UISystem/UIPanel.h"

#include <functional>
#include <string>

namespace engine {
class Button;
}

// The developer's shortcuts. The buttons are not in the panel resource: each opening
// creates them from the button resource, one per shortcut, in a fixed order.
class PanelTest : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Test/PanelTest";
    // One shortcut's button.
    static constexpr std::string_view ButtonPrefab = "UIPrefabs/Test/ControlTestButton";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void AddButton(const std::string& text, std::function<void()> action);

    engine::Button* closeButton = nullptr;
    engine::GameObject* content = nullptr;
};
