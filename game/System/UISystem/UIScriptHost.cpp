#include "System/UISystem/UIScriptHost.h"

#include "Define/UIPath.h"
#include "System/UISystem/UISystem.h"

engine::ScriptHost MakeUIScriptHost()
{
    engine::ScriptHost host;
    host.findPanelRoot = [](std::string_view name) -> engine::GameObject* {
        if (!UISystem::Ins) return nullptr;
        for (const auto& [path, panel] : UISystem::Ins->panels)
            if (panel->Object().Name() == name) return &panel->Object();
        return nullptr;
    };
    host.isPanelOpen = [](std::string_view type) -> std::optional<bool> {
        const auto path = UIPath::GetByTypeName(type);
        if (!path) return std::nullopt;
        return UISystem::GetOpenPanel(*path) != nullptr;
    };
    host.dumpRoots = [] {
        std::vector<engine::GameObject*> roots;
        if (!UISystem::Ins || !UISystem::Ins->layer) return roots;
        const LayerMgr& layers = *UISystem::Ins->layer;
        for (UILayer layer : {UILayer::STATIC, UILayer::NORMAL, UILayer::TOP})
            if (engine::GameObject* root = layers.GetLayer(layer)) roots.push_back(root);
        return roots;
    };
    return host;
}
