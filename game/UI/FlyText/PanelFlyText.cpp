#include "UI/FlyText/PanelFlyText.h"

#include "UI/FlyText/ControlFlyText.h"

#include "engine/core/TypeRegistry.h"

#include "engine/core/GameObject.h"

#include <string>
#include <vector>

ENGINE_REGISTER_COMPONENT(PanelFlyText, ENGINE_NO_PROPERTIES);

void PanelFlyText::OnOpen(const ::Args&)
{
    Scope()->Listen("AddFlyText", [this](const ::Args& args) { AddNotice(args); });
}

void PanelFlyText::AddNotice(const ::Args& args)
{
    // A resource without its root shows nothing, rather than failing on the first notice.
    if (args.empty() || !root) return;
    const auto* text = std::any_cast<std::string>(&args[0]);
    if (!text) return;
    if (ControlFlyText* notice = AddControl<ControlFlyText>(root)) notice->Init(*text);
    DropOldest();
}

// A burst of notices would cover the screen: beyond the newest few, the oldest go at once.
void PanelFlyText::DropOldest()
{
    std::vector<engine::GameObject*> live;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (engine::GameObject* child = root->GetChild(i); !child->IsDestroying())
            live.push_back(child);
    for (size_t i = 0; i + MaxVisible < live.size(); ++i)
        engine::GameObject::Destroy(live[i]);
}
