#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class LineChart;
} // namespace engine

// The net worth so far as a chart, then the game so far, newest first: every daily report, so one
// closed with OK can be read again, and the player's trades and other actions with their amounts.
// Opened from the main screen's journal button; built once when it opens.
class PanelJournal : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Journal/PanelJournal";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::Button* closeButton = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* empty = nullptr;
    // Beyond the journal's own widgets: the net worth by day so far.
    engine::LineChart* worthChart = nullptr;
};
