#pragma once

#include "System/UISystem/UIPanel.h"

#include "engine/core/GameObject.h"

// Open on the top layer for the whole run: every "AddFlyText" event becomes a notice
// under `root` that fades away by itself. At most MaxVisible notices show at once, below
// the main screen's status block so they never hide the numbers they report on.
class PanelFlyText : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/FlyText/PanelFlyText";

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
    void DropOldest();

    static constexpr size_t MaxVisible = 3;

    engine::GameObject* root = nullptr;
};
