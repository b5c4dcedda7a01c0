#include "Util/UIUtil.h"

#include "System/Eventer.h"

engine::GameObject* UIUtil::FindNameFast(engine::GameObject& transform, std::string_view name)
{
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::GameObject& child = *transform.GetChild(i);
        if (child.Name() == name) return &child;
        if (engine::GameObject* deeper = FindNameFast(child, name)) return deeper;
    }
    return nullptr;
}

void UIUtil::AddFlyText(const std::string& content)
{
    Eventer::Fire("AddFlyText", Args{content});
}
