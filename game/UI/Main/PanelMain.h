#pragma once

#include "System/UISystem/UIPanel.h"

// Declared ahead of its screen so that the game model can open and close it; the screen
// itself fills in OnOpen.
class PanelMain : public UIPanel {
public:
    void OnOpen(const ::Args&) override {}
    void OnClose() override {}
    UILayer GetLayer() override { return UILayer::STATIC; }
};
