#pragma once

#include "Util/UIFormat.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

    // The field is what OK trades: an emptied field (or a lone sign) is 0, a number beyond
    // the int range is pulled to the nearer end like any other; other text is ignored
    // and the slider keeps its value.
    static void OnInputChanged(engine::InputField& input, engine::Slider& slider,
                               const std::string& text)
    {
        const auto parsed = Read(text);
        if (!parsed) return;
        const int64_t n = *parsed;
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

    // A field without a number already reads as 0; writing "0" into it would fight the
    // player's editing.
    static void OnSliderChanged(engine::InputField& input, float value)
    {
        if (value == 0 && Read(input.GetText()) == 0) return;
        input.SetText(UIFormat::Shortest(value));
    }

    // The slider's quantity as a whole count, truncated toward zero.
    static int32_t Chosen(const engine::Slider& slider) { return TruncateToInt(slider.Value()); }

private:
    // The field's number: 0 for no digits at all, the far side of the int range for too
    // many; nothing for text that is not a number.
    static std::optional<int64_t> Read(std::string_view text)
    {
        if (const auto n = UIFormat::ParseInt(text)) return *n;
        const bool negative = text.starts_with('-');
        if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
        if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        if (text.empty()) return 0;
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
};
