#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <utility>

// One entry of a control's binding table: the name of the child to look for and how to
// store what was found into the field it marks. The widget kind is the field's own type,
// so a table reads `BindUIAttribute::Field("CloseButton", closeButton)`.
class BindUIAttribute {
public:
    using Assign = std::function<void(engine::GameObject& found)>;

    BindUIAttribute(std::string bindName, Assign assign)
        : bindName(std::move(bindName)), assign(std::move(assign))
    {
    }

    // A marker for `field`: the found child's widget of the field's type, or none when the
    // child lacks it (overwriting what the field held).
    template <class W> static BindUIAttribute Field(std::string bindName, W*& field);

    const std::string& GetBindName() const { return bindName; }
    void AssignFound(engine::GameObject& found) const { assign(found); }

private:
    std::string bindName;
    Assign assign;
};

#include "Util/UIUtil.h"

template <class W> BindUIAttribute BindUIAttribute::Field(std::string bindName, W*& field)
{
    W** target = &field;
    return {std::move(bindName),
            [target](engine::GameObject& found) { *target = UIUtil::GetComponentX<W>(&found); }};
}
