#include "UI/FlyText/PanelFlyText.h"

#include "Define/UIPath.h"
#include "UI/FlyText/ControlFlyText.h"

#include "engine/core/TypeRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(PanelFlyText, ENGINE_NO_PROPERTIES);

void PanelFlyText::OnOpen(const ::Args&)
{
    Scope()->Listen("AddFlyText", [this](const ::Args& args) { AddNotice(args); });
}

void PanelFlyText::AddNotice(const ::Args& args)
{
    if (args.empty()) return;
    const auto* text = std::any_cast<std::string>(&args[0]);
    if (!text) return;
    if (ControlFlyText* notice = AddControl<ControlFlyText>(UIPath::ControlFlyText, root)) notice->Init(*text);
}
