#pragma once

#include "System/UISystem/Control.h"

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {
class RichText;
} // namespace engine

// A sale's gain, floated for a moment over the row it was sold from: green "+¥N" for a
// profit, red "−¥N" for a loss, grey for neither. It fades and removes itself.
class ControlGainFloat : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Main/ControlGainFloat";
    static constexpr float Seconds = 1.2f;

    ControlGainFloat();
    // `row` in canvas coordinates; the text sits at its right end.
    void Show(int32_t gain, const engine::Rect& row);
    static std::string Words(int32_t gain);

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void Fade();

    engine::RichText* text = nullptr;
};
