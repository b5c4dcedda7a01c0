#pragma once

#include "System/UISystem/UIPanel.h"

#include <cstdint>

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
} // namespace engine

// The global boards' settings: taking part (off until turned on) and the server's address,
// both kept in the save; and how many finished games still wait for the server.
class PanelOnline : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Online/PanelOnline";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;
    void Update() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void ShowQueue();

    engine::Button* closeButton = nullptr;
    engine::Toggle* online = nullptr;
    engine::InputField* server = nullptr;
    engine::Text* queueText = nullptr;
    uint64_t shown = 0;
};
