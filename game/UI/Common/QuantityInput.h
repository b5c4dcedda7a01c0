#pragma once

#include "Util/UIFormat.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

#include <cstdint>
#include <string>

#include "Model/Int32Math.h"

// The number field and the slider of the trade and bank dialogs, kept in step. The slider
// holds the quantity; the field is a second view of it. Each side writes the other only
// through its setter, which notifies only on a real change, so typing 15 with a maximum
// of 10 comes to rest at once with both showing 10.
class QuantityInput {
public:
    // Opens both at `quantity`, the most the dialog allows, then keeps them in step. The
    // widgets are filled before the listeners exist, so filling notifies nothing.
    static void Link(engine::InputField& input, engine::Slider& slider, int32_t quantity)
    {
        input.SetText(std::to_string(quantity));
        slider.SetMaxValue(static_cast<float>(quantity));
        slider.SetValue(static_cast<float>(quantity));
        input.OnValueChanged().AddListener(
            [&input, &slider](const std::string& text) { OnInputChanged(input, slider, text); });
        slider.OnValueChanged().AddListener(
            [&input](float value) { OnSliderChanged(input, value); });
    }

    // Text that is not an integer is ignored; the slider keeps its value.
    static void OnInputChanged(engine::InputField& input, engine::Slider& slider,
                               const std::string& text)
    {
        const auto parsed = UIFormat::ParseInt(text);
        if (!parsed) return;
        const int32_t n = *parsed;
        if (static_cast<float>(n) > slider.MaxValue()) {
            slider.SetValue(slider.MaxValue());
            input.SetText(std::to_string(TruncateToInt(slider.MaxValue())));
        }
        if (n < 0) {
            slider.SetValue(0);
            input.SetText("0");
        }
        slider.SetValue(static_cast<float>(n));
    }

    static void OnSliderChanged(engine::InputField& input, float value)
    {
        input.SetText(UIFormat::Shortest(value));
    }

    // The slider's quantity as a whole count, truncated toward zero.
    static int32_t Chosen(const engine::Slider& slider) { return TruncateToInt(slider.Value()); }
};
