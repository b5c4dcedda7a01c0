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
