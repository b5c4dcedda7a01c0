#include "engine/tween/Tweener.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

namespace engine {

Tweener::Tweener(Engine& engine) : engine(engine)
{
    // NOTE: an engine's services outlive its world, so neither hook is ever taken back.
    engine.GetWorld().AddTicker([this] { Advance(); });
    engine.GetWorld().AddDestroyListener([this](GameObject& object) {
        std::erase_if(tweens, [&](const Tween& t) { return t.object == &object; });
    });
}

int Tweener::Fade(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete)
{
    return Start(group, Property::Alpha, to, seconds, std::move(onComplete));
}

int Tweener::Scale(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete)
{
    return Start(group, Property::Scale, to, seconds, std::move(onComplete));
}

int Tweener::Start(OpacityGroup& group, Property property, float to, float seconds,
                   std::function<void()> onComplete)
{
    const int id = nextId++;
    const float from = property == Property::Alpha ? group.Alpha() : group.Scale();
    tweens.push_back({id, &group, property, &group.Object(), from, to, engine.GetWorld().Now(),
                      seconds, std::move(onComplete)});
    return id;
}

void Tweener::Kill(int id)
{
    std::erase_if(tweens, [id](const Tween& t) { return t.id == id; });
}

// A completion may start or kill tweens, so each one is looked up again by id.
void Tweener::Advance()
{
    const double now = engine.GetWorld().Now();
    std::vector<int> ids;
    for (const Tween& t : tweens)
        ids.push_back(t.id);
    for (int id : ids) {
        auto it = std::find_if(tweens.begin(), tweens.end(), [id](auto& t) { return t.id == id; });
        if (it == tweens.end()) continue;
        const double elapsed = now - it->start;
        const float f =
            it->seconds <= 0 ? 1 : static_cast<float>(std::min(1.0, elapsed / it->seconds));
        const float eased = 1 - (1 - f) * (1 - f);
        // The last step lands on `to` itself, so a scale ends at exactly 1 and draws as if
        // it had never been scaled.
        const float value = f >= 1 ? it->to : it->from + (it->to - it->from) * eased;
        if (it->property == Property::Alpha)
            it->group->SetAlpha(value);
        else
            it->group->SetScale(value);
        // Game time advances in whole frames; a hair of tolerance keeps a 0.5 s fade from
        // spilling into an extra frame through rounding.
        if (elapsed + 1e-6 < it->seconds) continue;
        std::function<void()> done = std::move(it->onComplete);
        tweens.erase(it);
        if (done) done();
    }
}

int Tween::Fade(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete)
{
    return Engine::Current().Service<Tweener>().Fade(group, to, seconds, std::move(onComplete));
}

int Tween::Scale(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete)
{
    return Engine::Current().Service<Tweener>().Scale(group, to, seconds, std::move(onComplete));
}

void Tween::Kill(int id)
{
    Engine::Current().Service<Tweener>().Kill(id);
}

} // namespace engine
