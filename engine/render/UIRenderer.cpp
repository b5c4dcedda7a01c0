/*
 * Walks each canvas recursively, appending commands to one shared list. Positions in that list
 * mark what a subtree produced: they let an empty scale be removed again and tell the caller which
 * commands belong to a fading part. The Drawing passed down carries the fading part currently
 * open, so nested objects can add their scale to it.
 */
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
    DrawnPart* part = nullptr; // the one being drawn
};

void DrawObject(const GameObject& object, float parentAlpha, Drawing& d)
{
    if (!object.ActiveSelf()) return;
    float alpha = parentAlpha;
    const OpacityGroup* group = object.GetComponent<OpacityGroup>();
    if (group && !group->Enabled()) group = nullptr;
    if (group) alpha *= group->Alpha();
    if (alpha <= 0) return;
    DrawList& list = d.list;
    const size_t begin = list.commands.size();
    UIDrawContext context{list, d.metrics, RectTransform::ScreenRect(object), alpha};
    const bool scaled = group && group->Scale() != 1;
    if (scaled) list.Add(PushScaleCommand{context.rect.Center(), group->Scale()});
    DrawnPart part{&object, d.canvas, begin, 0, group ? group->fadeOutSeconds : 0, {}};
    DrawnPart* outer = d.part;
    // Only the outermost fading subtree opens a part; those inside find one open and leave it in
    // place.
    if (d.parts && !outer && part.seconds > 0) d.part = &part;
    for (auto [component, drawable] : object.ComponentsOf<const UIDrawable>())
        if (component->Enabled()) drawable->Draw(context);
    const ScrollView* scroll = object.GetComponent<ScrollView>();
    if (scroll) list.Add(PushClipCommand{context.rect});
    for (int i = 0; i < object.ChildCount(); ++i)
        DrawObject(*object.GetChild(i), alpha, d);
    // The clip applies even when the ScrollView is disabled. The indicator comes after the pop, so
    // the children's clip doesn't cut it.
    if (scroll) {
        list.Add(PopClipCommand{});
        if (scroll->Enabled()) scroll->DrawIndicator(context);
    }
    if (scaled) {
        // A scale around nothing is left out.
        if (list.commands.size() == begin + 1)
            list.commands.pop_back();
        else
            list.Add(PopScaleCommand{});
    }
    // A recorded begin of 10 gives way to an enclosing subtree that began at 4, but stays when a
    // later sibling began at 20.
    const size_t end = list.commands.size();
    // Subtrees end inner first: one that holds the part's scaled subtree takes its place.
    if (d.part && group && group->fadeOutScale != 1 && end > begin &&
        (!d.part->scaled || d.part->scaled->begin >= begin))
        d.part->scaled = ScaledPart{begin, end, context.rect.Center(), group->fadeOutScale};
    // `part` lives in this call's frame, so the pointer to it must be put back before returning. A
    // part that drew nothing isn't reported.
    if (d.part != &part) return;
    d.part = outer;
    part.end = end;
    if (end > begin) d.parts->push_back(part);
}

} // namespace

void DrawUI(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics,
            std::vector<DrawnPart>* parts)
{
    for (const GameObject* canvas : canvases) {
        Drawing d{list, metrics, parts, canvas};
        DrawObject(*canvas, 1, d);
    }
}

} // namespace engine
