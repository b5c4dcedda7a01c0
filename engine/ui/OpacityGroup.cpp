/*
 * Answers how groups above an object affect it, by walking from the object through its parents to
 * the root on each call. Nothing is cached, so a changed group or a moved object counts at the
 * next query. Opacity combines by multiplication, while the two switches need only one enabled
 * group to turn them off. Disabled groups have no influence.
 */
#include "engine/ui/OpacityGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(OpacityGroup, [](auto& t) {
    t.Setter("alpha", &OpacityGroup::SetAlpha)
        .Field("interactable", &OpacityGroup::interactable)
        .Field("blocksRaycasts", &OpacityGroup::blocksRaycasts)
        .Field("fadeOutSeconds", &OpacityGroup::fadeOutSeconds)
        .Setter("scale", &OpacityGroup::SetScale)
        .Field("fadeOutScale", &OpacityGroup::fadeOutScale);
});

void OpacityGroup::SetAlpha(float value)
{
    alpha = std::clamp(value, 0.0f, 1.0f);
}

// Negative scales become 0, so the picture can vanish but not mirror.
void OpacityGroup::SetScale(float value)
{
    scale = std::max(value, 0.0f);
}

float OpacityGroup::EffectiveAlpha(const GameObject& object)
{
    float a = 1;
    for (const GameObject* o = &object; o; o = o->Parent())
        for (auto [component, group] : o->ComponentsOf<OpacityGroup>())
            if (group->Enabled()) a *= group->alpha;
    return a;
}

bool OpacityGroup::AllowsInteraction(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const auto* group = o->GetComponent<OpacityGroup>())
            if (group->Enabled() && !group->interactable) return false;
    return true;
}

bool OpacityGroup::BlocksPointer(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const auto* group = o->GetComponent<OpacityGroup>())
            if (group->Enabled() && !group->blocksRaycasts) return false;
    return true;
}

} // namespace engine
