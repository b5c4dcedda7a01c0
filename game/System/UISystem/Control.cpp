/*
 * Fills a control's marked fields by looking up each child by name.
 */
#include "System/UISystem/Control.h"

#include "Util/UIUtil.h"

void Control::Bind()
{
    for (const BindUIAttribute& marker : Bindings())
        if (engine::GameObject* found = UIUtil::FindName(&Object(), marker.GetBindName()))
            marker.AssignFound(*found);
}
