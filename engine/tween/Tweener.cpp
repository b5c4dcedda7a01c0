#include "engine/tween/Tweener.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"

#include <algorithm>

namespace engine {

Tweener::Tweener(Engine& engine) : engine(engine)
{
    ticker = engine.GetWorld().AddTicker([this] { Advance(); });
    destroyListener = engine.GetWorld().AddDestroyListener([this](GameObject& object) {
        std::erase_if(tweens, [&](const Tween& t) { return t.object == &object; });
    });
}

Tweener::~Tweener()
{
    engine.GetWorld().RemoveTicker(ticker);
    engine.GetWorld().RemoveDestroyListener(destroyListener);
}

int Tweener::Fade(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete)
{
    const int id = nextId++;
    tweens.push_back({id, &group, &group.Object(), group.Alpha(), to, engine.GetWorld().Now(),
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
        const float f = it->seconds <= 0 ? 1 : static_cast<float>(std::min(1.0, elapsed / it->seconds));
        const float eased = 1 - (1 - f) * (1 - f);
        it->group->SetAlpha(it->from + (it->to - it->from) * eased);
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

void Tween::Kill(int id)
{
    Engine::Current().Service<Tweener>().Kill(id);
}

} // namespace engine
