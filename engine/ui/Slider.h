#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UIDrawable.h"

namespace engine {

// A value between a minimum and a maximum, optionally whole, always clamped into range.
// Dragged with the pointer along its width, stepped with the arrow keys while focused
// (one unit for whole numbers, a tenth of the range otherwise), paged a tenth of the range
// with Page Up and Page Down, sent to its ends with Home and End. A change is announced
// only when the value really changes; changing the range re-clamps the value.
class Slider : public Selectable, public UIDrawable {
public:
    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    Signal<float>& OnValueChanged() { return onValueChanged; }

    bool OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    bool OnKey(Key key, bool shift, bool control) override;
    void Draw(UIDrawContext& context) const override;
    bool TakesPointer() const override { return true; }

    Color trackColor{200, 200, 200, 255};
    Color fillColor{80, 160, 230, 255};
    Color handleColor{255, 255, 255, 255};
    // The handle's height (the track is drawn to match); 0: the rectangle's height.
    float handleSize = 0;

protected:
    void OnPress(const PointerEventData& event) override;

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEventData& event);
    float Fraction() const;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Signal<float> onValueChanged;
};

} // namespace engine
