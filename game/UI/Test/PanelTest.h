#pragma once

#include "System/UISystem/UIPanel.h"

// Declared ahead of its screen so that the game model can open and close it; the screen
// itself fills in OnOpen.
class PanelTest : public UIPanel {
public:
    void OnOpen(const ::Args&) override {}
    void OnClose() override {}
};
