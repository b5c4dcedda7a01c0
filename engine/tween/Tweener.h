#pragma once

// Tweens of the running engine, advanced by a ticker of the world (after the frame's
// delayed calls) on game time, so a headless run's stepped clock drives them exactly.
// A tween whose object is destroyed is dropped without running its completion.

#include <functional>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class OpacityGroup;

class Tweener {
public:
    explicit Tweener(Engine& engine);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Fades `group` from its current opacity to `to` over `seconds` (easing out), then
    // runs `onComplete`. Returns an id for Kill.
    int Fade(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete = {});
    // The same for the group's scale.
    int Scale(OpacityGroup& group, float to, float seconds, std::function<void()> onComplete = {});
    void Kill(int id);
    bool Active() const { return !tweens.empty(); }

private:
    enum class Property { Alpha, Scale };
    struct Tween {
        int id;
        OpacityGroup* group;
        Property property;
        GameObject* object;
        float from;
        float to;
        double start;
        double seconds;
        std::function<void()> onComplete;
    };

    int Start(OpacityGroup& group, Property property, float to, float seconds,
              std::function<void()> onComplete);
    void Advance();

    Engine& engine;
    std::vector<Tween> tweens;
    int nextId = 1;
};

} // namespace engine
