#pragma once

// The UI members of Util: opening and closing panels, the two requests through which the
// game talks to the player, and the name lookup that binding uses. Util (Util/Util.h)
// takes these by inheritance, so call sites read Util::OpenUI<PanelMain>().

#include "System/Args.h"
#include "System/UISystem/BindUIAttribute.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class UIUtil {
public:
    using ClickAction = std::function<void()>;

    // Panels
    // Defined in Util/Util.h, where UISystem is complete.
    template <class T> static T* OpenUI(const Args& args = EmptyArgs);
    template <class T> static void CloseUI();

    // Requests
    // The confirm dialog with `title`, `content` and OK running `ok`; a cancel button
    // appears exactly when `cancel` is given. Dropped while another confirm dialog is open.
    // A question that destroys something names the deed on its OK button (`okLabel`,
    // "删除" rather than "确定"); only a question, one with a cancel, takes a label.
    static void OpenPanelConfirm(const std::string& title, const std::string& content,
                                 ClickAction ok, std::optional<ClickAction> cancel = std::nullopt,
                                 const std::string& okLabel = {});
    // A floating text on the top layer that fades away by itself.
    static void AddFlyText(const std::string& content);
    // Popup `helpId` of the popup table in the confirm dialog; an unknown id does nothing.
    static void OpenHelp(int32_t helpId);

    // Lookup
    // The first descendant of `transform` named `name` (pre-order; `transform` itself is
    // never compared), or none.
    static engine::GameObject* FindName(engine::GameObject* transform, std::string_view name)
    {
        return transform ? transform->FindDescendant(name) : nullptr;
    }
    // The object itself when W is the object type, else its W component or none.
    template <class W> static W* GetComponentX(engine::GameObject* transform)
    {
        return BindUIAttribute::GetComponentX<W>(transform);
    }
};
