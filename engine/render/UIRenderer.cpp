#include "engine/render/UIRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIDrawable.h"

namespace engine {
namespace {

struct Drawing {
    DrawList& list;
    TextMetrics& metrics;
    std::vector<DrawnPart>* parts;
    const GameObject* canvas;
};

void DrawObject(const GameObject& object, float parentAlpha, Drawing& d, bool inPart)
{
    if (!object.ActiveSelf()) return;
    float alpha = parentAlpha;
    float fadeOut = 0;
    if (const auto* group = object.GetComponent<OpacityGroup>(); group && group->Enabled()) {
        alpha *= group->Alpha();
        fadeOut = group->fadeOutSeconds;
    }
    if (alpha <= 0) return;
    DrawList& list = d.list;
    const size_t begin = list.commands.size();
    const bool part = d.parts && !inPart && fadeOut > 0;
    UIDrawContext context{list, d.metrics, RectTransform::ScreenRect(object), alpha};
    for (auto [component, drawable] : object.ComponentsOf<const UIDrawable>())
        if (component->Enabled()) drawable->Draw(context);
    const bool clips = object.GetComponent<ScrollView>() != nullptr;
    if (clips) list.Add(PushClipCommand{context.rect});
    for (int i = 0; i < object.ChildCount(); ++i)
        DrawObject(*object.GetChild(i), alpha, d, inPart || part);
    if (clips) list.Add(PopClipCommand{});
    if (part && list.commands.size() > begin)
        d.parts->push_back({&object, d.canvas, begin, list.commands.size(), fadeOut});
}

} // namespace

void DrawUI(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics,
            std::vector<DrawnPart>* parts)
{
    for (const GameObject* canvas : canvases) {
        Drawing d{list, metrics, parts, canvas};
        DrawObject(*canvas, 1, d, false);
    }
}

} // namespace engine
