#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

// The end of a game: the player types a name, and OK records the final score under it.
class PanelOver : public UIPanel {
public:
    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnOK();

    engine::Button* back = nullptr;
    engine::Button* ok = nullptr;
    engine::InputField* nameInput = nullptr;
};
