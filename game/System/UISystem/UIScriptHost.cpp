/*
 * Builds the callbacks through which a script driver inspects the panels; each looks up
 * UISystem::Ins when called, so the host can be made before the UI exists.
 */
#include "System/UISystem/UIScriptHost.h"

#include "System/UISystem/UISystem.h"

#include "engine/core/TypeRegistry.h"

engine::ScriptHost MakeUIScriptHost()
{
    engine::ScriptHost host;
    host.findPanelRoot = [](std::string_view name) -> engine::GameObject* {
        if (!UISystem::Ins) return nullptr;
        // The map runs in path order, so of two roots with the same name the one with the smaller
        // path wins.
        for (const auto& [path, panel] : UISystem::Ins->panels)
            if (panel->Object().Name() == name) return &panel->Object();
        return nullptr;
    };
    host.isPanelOpen = [](std::string_view type) -> std::optional<bool> {
        const engine::ComponentType* known = engine::TypeRegistry::Instance().Find(type);
        // No value means an unknown type or one without a prefab, while false means a known panel
        // that is not open.
        if (!known || known->prefab.empty()) return std::nullopt;
        return UISystem::GetOpenPanel(known->prefab) != nullptr;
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
