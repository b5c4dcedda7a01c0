#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// Why the player has forty days and a debt; its start button begins a new game. The line
// with the money is written from the tables, so it says what day 1 shows.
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
    void TellTheNumbers();

    engine::Button* closeButton = nullptr;
    engine::Button* newButton = nullptr;
    // Beyond the screen's own buttons: the story's line with the money.
    engine::Text* numbersLine = nullptr;
};
