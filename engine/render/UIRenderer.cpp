#include "engine/render/UIRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDrawable.h"

namespace engine {
namespace {

void DrawObject(const GameObject& object, float parentAlpha, DrawList& list, TextMetrics& metrics)
{
    if (!object.ActiveSelf()) return;
    float alpha = parentAlpha;
    if (const auto* group = object.GetComponent<OpacityGroup>(); group && group->Enabled())
        alpha *= group->Alpha();
    if (alpha <= 0) return;
    UIDrawContext context{list, metrics, RectTransform::ScreenRect(object), alpha};
    for (auto [component, drawable] : object.ComponentsOf<const UIDrawable>())
        if (component->Enabled()) drawable->Draw(context);
    const bool clips = object.GetComponent<ScrollView>() != nullptr;
    if (clips) list.Add(PushClipCommand{context.rect});
    for (int i = 0; i < object.ChildCount(); ++i)
        DrawObject(*object.GetChild(i), alpha, list, metrics);
    if (clips) list.Add(PopClipCommand{});
}

} // namespace

void DrawUI(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics)
{
    for (const GameObject* canvas : canvases)
        DrawObject(*canvas, 1, list, metrics);
}

} // namespace engine
