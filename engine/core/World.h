#pragma once

// The world owns the root objects and runs the frame. One frame, in this order:
//   1. Start: every component awoken before this frame and not yet started, whose object
//      is active, runs Start. A component created during the frame starts next frame.
//   2. Update: every started, enabled component of an active object runs Update.
//   3. Delayed calls that are due run, earliest first.
//   4. Tickers (tweens and other engine animation) advance.
//   5. EndOfFrame runs on the same components as Update.
//   6. Destroyed objects run OnDestroy, their delayed calls are cancelled and they are
//      removed; objects destroyed during OnDestroy go in the same pass.
// Awake runs when an object first becomes live and active: for a scene or prefab, after
// the whole tree is built and its properties set, so Awake may read its references.

#include "engine/core/GameObject.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects
    // A new object under `parent` (a root when none). Not live until Awaken, so a builder
    // can finish the tree first.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes the subtree live: Awake then OnEnable on every component of its active part.
    void Awaken(GameObject& root);
    int RootCount() const { return static_cast<int>(roots.size()); }
    GameObject* GetRoot(int index) const;
    GameObject* FindRoot(std::string_view name) const;
    // Destroys every root not marked persistent, at once: between frames only.
    void UnloadScene();
    // Loading or unloading a scene frees objects at once, which would pull them from under
    // the walk of a running frame. Inside one this refuses: it asserts, and in a release
    // build logs an error naming `what` and returns false.
    bool SceneChangeAllowed(std::string_view what) const;

    // The frame; `now` is the game time of this frame in seconds.
    void RunFrame(double now);
    double Now() const { return now; }
    // Runs OnApplicationQuit on every component, then destroys everything.
    void Quit();

    // Delayed calls
    void ScheduleInvoke(Component& target, std::string method, double dueTime);
    void CancelInvokes(const Component& target);
    bool HasInvoke(const Component& target) const;
    // The time of the earliest pending delayed call, or infinity.
    double NextDueTime() const;
    // Whether an active component is waiting for its Start, which the next frame runs.
    bool StartsPending() const;

    // Tickers run every frame after the delayed calls; the returned id removes them.
    using Ticker = std::function<void()>;
    int AddTicker(Ticker ticker);
    void RemoveTicker(int id);
    // True while any ticker is installed.
    bool HasTickers() const { return !tickers.empty(); }

    // Called for every object of a destroyed subtree, after its OnDestroy hooks and before
    // its memory goes, so that services holding plain pointers can forget them.
    using DestroyListener = std::function<void(GameObject&)>;
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int id);

private:
    friend class GameObject;

    struct PendingInvoke {
        Component* target;
        std::string method;
        double dueTime;
        uint64_t order;
    };

    void Collect(GameObject& object, std::vector<Component*>& out) const;
    std::vector<Component*> ActiveComponents() const;
    void AwakenComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RunStarts();
    void RunInvokes(double now);
    void RunDestroys();
    void DestroyNow(GameObject& object);
    void Forget(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingDestroy;
    std::vector<PendingInvoke> invokes;
    std::vector<std::pair<int, Ticker>> tickers;
    std::vector<std::pair<int, DestroyListener>> destroyListeners;
    double now = 0;
    bool inFrame = false;
    uint64_t invokeOrder = 0;
    int nextTickerId = 1;
};

} // namespace engine
