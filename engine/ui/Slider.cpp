/*
 * Turns pointer positions and keys into a value within a range, and draws that value as a track, a
 * fill and a round handle. Pointer, keys and range changes all end in SetValue, which clamps,
 * compares and announces; SetValueWithoutNotify clamps the same way but stays silent. Drawing
 * reads the value back through Fraction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Range before value, so a resource's value is clamped into its own range.
ENGINE_REGISTER_COMPONENT(Slider, [](auto& t) {
    t.Setter("minValue", &Slider::SetMinValue)
        .Setter("maxValue", &Slider::SetMaxValue)
        .Setter("wholeNumbers", &Slider::SetWholeNumbers)
        .Setter("value", &Slider::SetValueWithoutNotify)
        .Field("interactable", static_cast<bool Slider::*>(&Selectable::interactable))
        .Field("trackColor", &Slider::trackColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor)
        .Field("handleSize", &Slider::handleSize);
});

float Slider::Clamp(float v) const
{
    // The ends are set one at a time, so the minimum may pass the maximum for a while; std::clamp
    // needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v)
{
    value = Clamp(v);
}

void Slider::SetValue(float v)
{
    const float clamped = Clamp(v);
    if (clamped == value) return;
    // Stored before the listeners run, so one that reads Value() sees the new number.
    value = clamped;
    onValueChanged.Invoke(value);
}

void Slider::SetMinValue(float v)
{
    minValue = v;
    // Raising the minimum from 0 to 3 under a value of 1 moves it to 3 and announces it.
    SetValue(value);
}

void Slider::SetMaxValue(float v)
{
    maxValue = v;
    SetValue(value);
}

void Slider::SetWholeNumbers(bool v)
{
    wholeNumbers = v;
    SetValue(value);
}

float Slider::Fraction() const
{
    // Equal ends would divide by zero; the handle then rests at the left.
    return maxValue == minValue ? 0 : (value - minValue) / (maxValue - minValue);
}

void Slider::SetFromPointer(const PointerEventData& event)
{
    const Rect r = RectTransform::ScreenRect(Object());
    if (r.w <= 0) return;
    // A pointer at 150 on a slider from x 100, 200 wide, gives 0.25: 2.5 in a range 0 to 10, or 3
    // with whole numbers.
    const float f = std::clamp((event.canvasPosition.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(minValue + f * (maxValue - minValue));
}

void Slider::OnPress(const PointerEventData& event)
{
    SetFromPointer(event);
}

bool Slider::OnBeginDrag(const PointerEventData&)
{
    return IsInteractable();
}

void Slider::OnDrag(const PointerEventData& event)
{
    // Asked again on each move, since the control can be disabled after the drag began.
    if (IsInteractable()) SetFromPointer(event);
}

bool Slider::OnKey(Key key, bool, bool)
{
    const float step = wholeNumbers ? 1 : (maxValue - minValue) / 10;
    // A page is a tenth of the range, and at least one step.
    const float range = maxValue - minValue;
    // In a whole range 0 to 4 the tenth rounds to 0; the step keeps the page at 1.
    const float page = std::max(step, wholeNumbers ? std::round(range / 10) : range / 10);
    switch (key) {
    case Key::Left:
    case Key::Down: SetValue(value - step); return true;
    case Key::Right:
    case Key::Up: SetValue(value + step); return true;
    case Key::PageDown: SetValue(value - page); return true;
    case Key::PageUp: SetValue(value + page); return true;
    case Key::Home: SetValue(minValue); return true;
    case Key::End: SetValue(maxValue); return true;
    default: return false;
    }
}

void Slider::Draw(UIDrawContext& context) const
{
    // A rectangle taller than the handle is the area a finger takes the slider in; the
    // slider is drawn along its middle.
    const float size = handleSize > 0 ? std::min(handleSize, context.rect.h) : context.rect.h;
    const Rect r{context.rect.x, context.rect.y + (context.rect.h - size) / 2, context.rect.w,
                 size};
    const float trackH = std::max(4.0f, r.h * 0.3f);
    const Rect track{r.x, r.y + (r.h - trackH) / 2, r.w, trackH};
    DrawList& out = context.list;
    out.Add(FillRectCommand{track, context.Fade(trackColor), trackH / 2});
    const float x = r.x + r.w * Fraction();
    // The fill ends under the handle's centre, and the handle is added last to lie on top.
    out.Add(
        FillRectCommand{{track.x, track.y, x - r.x, trackH}, context.Fade(fillColor), trackH / 2});
    out.Add(FillRectCommand{{x - r.h / 2, r.y, r.h, r.h}, context.Fade(handleColor), r.h / 2});
}

} // namespace engine
