/*
 * Makes a click on the Button of its own object open a help popup.
 */
#include "UI/Common/HelpButton.h"

#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(HelpButton, [](auto& t) { t.Field("helpId", &HelpButton::helpId); });

void HelpButton::Start()
{
    auto* button = Object().GetComponent<engine::Button>();
    if (!button) return;
    // helpId is read at each click, so later changes count.
    button->OnClick().AddListener([this] { Util::OpenHelp(helpId); });
}
