/*
 * Matches a control's binding table against the objects below it by name: Bind fills the fields
 * and logs failures, Unbound collects the failing names. Both write through the markers.
 */
#include "System/UISystem/Control.h"

#include "Util/UIUtil.h"

#include "engine/core/Log.h"

void Control::Bind()
{
    for (const BindUIAttribute& marker : Bindings()) {
        engine::GameObject* found = UIUtil::FindName(&Object(), marker.GetBindName());
        if (!found)
            engine::LogError("UI binding '" + marker.GetBindName() + "' of " + Object().Name() +
                             " finds no object of that name");
        else if (!marker.AssignFound(*found))
            engine::LogError("UI binding '" + marker.GetBindName() + "' of " + Object().Name() +
                             " finds an object without the widget it binds");
    }
}

std::vector<std::string> Control::Unbound()
{
    std::vector<std::string> names;
    for (const BindUIAttribute& marker : Bindings()) {
        // Unbound overwrites fields too: a child lacking the widget sets its field to null, while
        // a missing child leaves it alone.
        engine::GameObject* found = UIUtil::FindName(&Object(), marker.GetBindName());
        // A probe: the field is written again by the next Bind.
        if (!found || !marker.AssignFound(*found)) names.push_back(marker.GetBindName());
    }
    return names;
}
