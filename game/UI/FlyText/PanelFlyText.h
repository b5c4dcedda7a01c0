#pragma once

#include "System/UISystem/UIPanel.h"

#include "engine/core/GameObject.h"

// Open on the top layer for the whole run: every "AddFlyText" event becomes a notice
// under `root` that fades away by itself.
class PanelFlyText : public UIPanel {
public:
    void OnOpen(const ::Args& args) override;
    void OnClose() override {}
    UILayer GetLayer() override { return UILayer::TOP; }

protected:
    std::vector<BindUIAttribute> Bindings() override
    {
        return {BindUIAttribute::Field("Root", root)};
    }

private:
    void AddNotice(const ::Args& args);

    engine::GameObject* root = nullptr;
};
