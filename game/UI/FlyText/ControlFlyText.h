#pragma once

#include "System/UISystem/Control.h"

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

#include <string>

// One floating notice: fully visible for 2.5 seconds, then a 0.5 second fade, then gone.
class ControlFlyText : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/FlyText/ControlFlyText";

    ControlFlyText();

    void Init(const std::string& text);
    // Fades the notice out and destroys it; called by name, 2.5 seconds after Init.
    void Delete();

protected:
    std::vector<BindUIAttribute> Bindings() override
    {
        return {
            BindUIAttribute::Field("Root", root),
            BindUIAttribute::Field("FlyText", flyText),
        };
    }

private:
    engine::OpacityGroup* root = nullptr;
    engine::Text* flyText = nullptr;
};
