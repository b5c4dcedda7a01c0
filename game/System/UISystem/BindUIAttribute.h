#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// One entry of a control's binding table: the name of the child to look for and how to
// store what was found into the field it marks. The widget kind is the field's own type,
// so a table reads `BindUIAttribute::Field("CloseButton", closeButton)`.
class BindUIAttribute {
public:
    // Stores the found child's widget; false when the child lacks the widget kind.
    using Assign = std::function<bool(engine::GameObject& found)>;

    BindUIAttribute(std::string bindName, Assign assign)
        : bindName(std::move(bindName)), assign(std::move(assign))
    {
    }

    // A marker for `field`: the found child's widget of the field's type, or none when the
    // child lacks it (overwriting what the field held).
    template <class W> static BindUIAttribute Field(std::string bindName, W*& field)
    {
        W** target = &field;
        return {std::move(bindName), [target](engine::GameObject& found) {
                    *target = GetComponentX<W>(&found);
                    return *target != nullptr;
                }};
    }
    // What a field of type W* binds to: the object itself when W is the object type, else
    // its W component or none.
    template <class W> static W* GetComponentX(engine::GameObject* transform)
    {
        if (!transform) return nullptr;
        if constexpr (std::is_same_v<W, engine::GameObject>)
            return transform;
        else
            return transform->GetComponent<W>();
    }

    const std::string& GetBindName() const { return bindName; }
    bool AssignFound(engine::GameObject& found) const { return assign(found); }

private:
    std::string bindName;
    Assign assign;
};
