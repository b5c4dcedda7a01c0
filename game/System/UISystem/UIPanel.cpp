/*
 * Ends a panel's life by two routes: Close goes through the manager, which forgets the path and
 * then calls Delete, while a panel destroyed directly cleans up in OnDestroy.
 */
#include "System/UISystem/UIPanel.h"

#include "System/UISystem/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void UIPanel::Delete()
{
    OnClose();
    if (scope) scope->Delete();
    engine::GameObject::Destroy(&Object());
}

void UIPanel::Close()
{
    UISystem::CloseUIPanel(panelPath);
}

void UIPanel::OnDestroy()
{
    if (scope) scope->Delete();
    if (UISystem::Ins) {
        const auto it = UISystem::Ins->panels.find(panelPath);
        // A successor may already hold this path, as closing frees it before the old object is
        // destroyed; comparing pointers keeps the successor registered.
        if (it != UISystem::Ins->panels.end() && it->second == this)
            UISystem::Ins->panels.erase(it);
    }
}

// Only a button the player could click is pressed: a hidden or disabled one leaves the
// key unused.
bool UIPanel::PressOwn(std::string_view name)
{
    engine::GameObject* object = Object().FindDescendant(std::string(name));
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !object->ActiveInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}
