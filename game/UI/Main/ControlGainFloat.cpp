/*
 * Shows a sale's gain over a row, waits, fades out and destroys its own object. Show starts the
 * whole sequence, and nothing else has to clean up after it.
 */
#include "UI/Main/ControlGainFloat.h"

#include "Util/FitText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

ENGINE_REGISTER_COMPONENT(ControlGainFloat, ENGINE_NO_PROPERTIES);

ControlGainFloat::ControlGainFloat()
{
    // Invoke in Show finds the method by this name, so the two strings must match.
    ExposeMethod("Fade", [this] { Fade(); });
}

std::vector<BindUIAttribute> ControlGainFloat::Bindings()
{
    return {BindUIAttribute::Field("Gain_Text", text)};
}

std::string ControlGainFloat::Words(int32_t gain)
{
    // Widened first, since negating the lowest 32-bit value would overflow.
    const int64_t g = gain;
    if (g > 0) return "<color=#1F7A4A>+¥" + FitText::Compact(g) + "</color>";
    if (g < 0) return "<color=#A63A25>−¥" + FitText::Compact(-g) + "</color>";
    return "<color=#6E6358>¥0</color>";
}

// The parent fills the canvas, so the row's canvas rectangle is the float's place.
void ControlGainFloat::Show(int32_t gain, const engine::Rect& row)
{
    if (text) text->SetText(Words(gain));
    if (auto* rect = Object().GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        // The pivot is the middle of the right edge, so longer text grows leftwards. A row {100,
        // 200, 400, 60} puts it at (488, -230).
        rect->SetPivot({1, 0.5f});
        rect->SetAnchoredPosition({row.x + row.w - 12, -(row.y + row.h / 2)});
    }
    Invoke("Fade", Seconds);
}

void ControlGainFloat::Fade()
{
    engine::GameObject* self = &Object();
    auto* group = self->GetComponent<engine::OpacityGroup>();
    // Without a group there is nothing to fade, so the object goes at once.
    if (!group) return engine::GameObject::Destroy(self);
    engine::Tween::Fade(*group, 0, 0.5f, [self] { engine::GameObject::Destroy(self); });
}
