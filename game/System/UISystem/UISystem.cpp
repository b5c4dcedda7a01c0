#include "System/UISystem/UISystem.h"

#include "System/Log.h"
#include "Util/Loader.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OpacityGroup.h"

ENGINE_REGISTER_COMPONENT(UISystem, [](auto& t) { t.Field("layer", &UISystem::layer); });

void UISystem::Awake()
{
    SystemInit(this, "ui");
    engine::EventSystem::Current().SetFocusScope([]() -> engine::GameObject* {
        UIPanel* dialog = TopDialog();
        return dialog ? &dialog->Object() : nullptr;
    });
}

void UISystem::Start()
{
    engine::EventSystem::Current().SetUnhandledKeyHandler(&UISystem::OnUnhandledKey);
}

UIPanel* UISystem::TopDialog()
{
    return Ins && Ins->layer ? TopOn(Ins->layer->normalLayer) : nullptr;
}

UIPanel* UISystem::TopScreen()
{
    return Ins && Ins->layer ? TopOn(Ins->layer->staticLayer) : nullptr;
}

UIPanel* UISystem::TopOn(const engine::GameObject* layer)
{
    if (!layer) return nullptr;
    for (int i = layer->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = layer->GetChild(i);
        if (child->IsDestroying() || !child->ActiveSelf()) continue;
        if (auto* panel = child->GetComponent<UIPanel>(); panel && GetOpenPanel(panel->PanelPath()))
            return panel;
    }
    return nullptr;
}

// A digit presses the dialog's numbered entry of that number, where it has one
// (ShortcutName).
void UISystem::OnUnhandledKey(engine::Key key)
{
    if (key == engine::Key::Back) {
        UIPanel* panel = TopDialog();
        if (!panel) panel = TopScreen();
        if (panel) panel->Back();
        return;
    }
    std::string name = key == engine::Key::Escape   ? std::string(UIPanel::CloseButtonName)
                       : key == engine::Key::Return ? "OKButton"
                                                    : "";
    if (key >= engine::Key::Digit1 && key <= engine::Key::Digit9)
        name = ShortcutName(static_cast<int>(key) - static_cast<int>(engine::Key::Digit1) + 1);
    UIPanel* dialog = name.empty() ? nullptr : TopDialog();
    if (dialog) dialog->PressOwn(name);
}

std::string UISystem::ShortcutName(int number)
{
    return "Shortcut_" + std::to_string(number);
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
    // What the first frame shows appears at once: there is nothing to cross-fade from,
    // and a faded picture would cost the software renderer its slow blending path on the
    // frame that decides how quickly the window seems to open.
    // A player who has asked the system for less motion gets cuts instead.
    const bool still = engine::Engine::HasCurrent() &&
                       engine::Engine::Current().GetBackend().PrefersReducedMotion();
    if (panel->GetLayer() != UILayer::TOP && engine::Time::FrameCount() > 1 && !still)
        FadeIn(*root);
    return panel;
}

// Screens and dialogs come in with a short fade instead of popping up, and their picture
// fades out after they close, so one screen cross-fades into the next. A dialog's card
// (the one child whose group shrinks it as the picture fades, in the frame every dialog
// stands on) also grows into place from a little smaller; the dimmed screen around it and
// a whole screen only fade. The fade starts above nothing: a panel takes clicks and keys
// from its first frame, faded or scaled or not. The notices on the top layer fade on their
// own.
void UISystem::FadeIn(engine::GameObject& root)
{
    constexpr float InSeconds = 0.18f;
    auto* group = root.GetComponent<engine::OpacityGroup>();
    if (!group) group = &root.AddComponent<engine::OpacityGroup>();
    group->SetAlpha(0.2f);
    group->fadeOutSeconds = 0.15f;
    engine::Tween::Fade(*group, 1, InSeconds);
    for (int i = 0; i < root.ChildCount(); ++i) {
        auto* card = root.GetChild(i)->GetComponent<engine::OpacityGroup>();
        if (!card || card->fadeOutScale == 1) continue;
        card->SetScale(0.94f);
        engine::Tween::Scale(*card, 1, InSeconds);
    }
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
