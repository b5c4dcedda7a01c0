#pragma once

#include "System/UISystem/UIPanel.h"

#include "engine/core/GameObject.h"

namespace engine {
class OpacityGroup;
class RichText;
} // namespace engine

// Open on the top layer for the whole run: every "AddFlyText" event becomes a notice
// under `root` that fades away by itself. At most MaxVisible notices show at once, below
// the main screen's status block so they never hide the numbers they report on; the
// layout stacks them one under another, never over each other. "ClearFlyText" takes them
// all away at once (the game-over card is not to be covered). "ShowDayCard" puts up, for
// a moment, the card that says which day and station the journey reached and what the
// night cost. "AddGainFloat" floats a sale's gain over the row it was sold from.
class PanelFlyText : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/FlyText/PanelFlyText";

    PanelFlyText();
    void OnOpen(const ::Args& args) override;
    void OnClose() override {}
    UILayer GetLayer() override { return UILayer::TOP; }

    // How long the day card stays before it fades.
    static constexpr float DayCardSeconds = 1.6f;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void AddNotice(const ::Args& args);
    void DropOldest();
    void Clear();
    // Arguments: the day line, the station, the night's line.
    void ShowDayCard(const ::Args& args);
    // Arguments: a sale's gain and its row's canvas rectangle (ControlGainFloat).
    void AddGainFloat(const ::Args& args);
    void HideDayCard();
    void HideDayCardNow();

    static constexpr size_t MaxVisible = 3;

    engine::GameObject* root = nullptr;
    engine::GameObject* dayCard = nullptr;
    engine::RichText* dayCardDay = nullptr;
    engine::RichText* dayCardStation = nullptr;
    engine::RichText* dayCardNight = nullptr;
    int dayCardTween = 0;
};
