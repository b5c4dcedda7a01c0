/*
 * Ends a panel, whether closed through UISystem or destroyed with its object.
 */
#include "System/UISystem/UIPanel.h"

#include "System/UISystem/UISystem.h"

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
        // After a close and reopen in one frame, the path belongs to the new panel, whose entry
        // must stay.
        if (it != UISystem::Ins->panels.end() && it->second == this) UISystem::Ins->panels.erase(it);
    }
}
