#include "System/UISystem/UISystem.h"

#include "System/Log.h"
#include "Util/Loader.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

ENGINE_REGISTER_COMPONENT(UISystem, [](auto& t) { t.Field("layer", &UISystem::layer); });

void UISystem::Awake()
{
    SystemInit(this, "ui");
    engine::EventSystem::Current().SetFocusScope(&UISystem::TopDialog);
}

engine::GameObject* UISystem::TopDialog()
{
    if (!Ins || !Ins->layer) return nullptr;
    engine::GameObject* normal = Ins->layer->GetLayer(UILayer::NORMAL);
    if (!normal) return nullptr;
    // A closed panel lingers until the end of its frame; it holds the focus no longer.
    for (int i = normal->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = normal->GetChild(i);
        if (!child->ActiveSelf()) continue;
        const auto* panel = child->GetComponent<UIPanel>();
        if (panel && Ins->panels.contains(panel->PanelPath())) return child;
    }
    return nullptr;
}

UIPanel* UISystem::Open(const std::string& path, const ::Args& args, const PanelOf& panelOf)
{
    if (!Ins || !Ins->layer) {
        Log::Error("UISystem: no layers to open " + path + " on");
        return nullptr;
    }
    if (Ins->panels.contains(path)) return nullptr;
    engine::GameObject* root = Loader::Load(path, &Ins->layer->Object());
    if (!root) return nullptr;
    UIPanel* panel = panelOf(*root);
    root->SetParent(Ins->layer->GetLayer(panel->GetLayer()), engine::Placement::KeepWorld);
    panel->SetPanelPath(path);
    panel->SetArgs(args);
    panel->SetScope(Ins->Scope()->AddChild(path));
    panel->Bind();
    Ins->panels[path] = panel;
    return panel;
}

void UISystem::CloseUIPanel(const std::string& panelPath)
{
    if (!Ins) return;
    const auto it = Ins->panels.find(panelPath);
    if (it == Ins->panels.end()) return;
    UIPanel* panel = it->second;
    Ins->panels.erase(it);
    panel->Delete();
}

UIPanel* UISystem::GetOpenPanel(std::string_view panelPath)
{
    if (!Ins) return nullptr;
    const auto it = Ins->panels.find(panelPath);
    return it == Ins->panels.end() ? nullptr : it->second;
}
