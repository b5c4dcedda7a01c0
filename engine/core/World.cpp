/*
 * Owns the object tree, carries components through their hooks and runs the frame. Awaken marks a
 * tree live and puts its awoken components in pendingStart, which a later RunFrame works off
 * before the updates. Destroyed objects wait in pendingDestroy until RunDestroys, so code that
 * walks components asks Doomed before it calls one. The queues hold plain pointers, and Forget
 * takes a component out of the start and delayed-call queues before its memory goes.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

namespace engine {
namespace {

// A hook that throws fails only itself: the error is logged as the frame's unhandled
// error and the frame goes on with the next component.
template <class F> void Guarded(F&& hook)
{
    try {
        hook();
    } catch (const std::exception& e) {
        LogError(std::string("Unhandled exception: ") + e.what());
    }
}

// An object counts as doomed as soon as it or an ancestor is being destroyed, so the descendants
// need no mark of their own.
bool Doomed(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->IsDestroying()) return true;
    return false;
}

} // namespace

World::~World()
{
    // Components may hold pointers into other objects; drop everything without hooks.
    invokes.clear();
    pendingStart.clear();
    roots.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    if (parent) {
        parent->Attach(std::move(object));
        // A child made under a live parent joins the world at once, like AddComponent.
        if (parent->live) {
            // Being live is enough here: a new object has no components to wake yet.
            created.live = true;
        }
    } else {
        roots.push_back(std::move(object));
    }
    return created;
}

GameObject* World::GetRoot(int index) const
{
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots[static_cast<size_t>(index)].get();
}

GameObject* World::FindRoot(std::string_view name) const
{
    for (const auto& r : roots)
        if (r->Name() == name) return r.get();
    return nullptr;
}

void World::AwakenComponent(Component& component)
{
    if (component.awoken) return;
    // Set before the hook, so a nested call does nothing. An Awake that throws still counts: the
    // component is queued for Start and gets OnDestroy later.
    component.awoken = true;
    Guarded([&] { component.Awake(); });
    pendingStart.push_back(&component);
}

void World::EnableComponent(Component& component)
{
    // `enabledCalled` pairs the hooks: OnEnable is not repeated until DisableComponent has cleared
    // the flag, and OnDisable runs only after an OnEnable call.
    if (component.enabledCalled || !component.enabled) return;
    component.enabledCalled = true;
    Guarded([&] { component.OnEnable(); });
}

void World::DisableComponent(Component& component)
{
    if (!component.enabledCalled) return;
    component.enabledCalled = false;
    Guarded([&] { component.OnDisable(); });
}

// Pre-order: a parent's Awake runs before its children's, so a panel can rely on its own
// set-up when a child component wakes up.
void World::Awaken(GameObject& root)
{
    root.live = true;
    // Under an inactive root no hooks run; the object and its direct children are just marked
    // live.
    if (!root.ActiveInHierarchy()) {
        for (auto& child : root.children)
            child->live = true;
        return;
    }
    // Components added by an Awake are handled by the AddComponent that adds them.
    for (size_t i = 0; i < root.components.size(); ++i) {
        // Reached by index because an Awake that adds a component may reallocate the vector; the
        // reference is to the component itself, which does not move.
        Component& c = *root.components[i];
        AwakenComponent(c);
        // Asked again for each component, since an Awake may have switched the object off.
        if (c.Object().ActiveInHierarchy()) EnableComponent(c);
    }
    for (size_t i = 0; i < root.children.size(); ++i) {
        GameObject& child = *root.children[i];
        if (child.activeSelf)
            Awaken(child);
        else
            child.live = true;
    }
}

void World::UnloadScene()
{
    if (!SceneChangeAllowed("UnloadScene")) return;
    for (auto& r : roots)
        if (!r->persistent) GameObject::Destroy(r.get());
    RunDestroys();
}

void World::Collect(GameObject& object, std::vector<Component*>& out) const
{
    // An inactive or not yet live object hides its whole subtree. Whether a component is enabled
    // is left to the callers.
    if (!object.activeSelf || !object.live) return;
    for (auto& c : object.components)
        out.push_back(c.get());
    for (auto& child : object.children)
        Collect(*child, out);
}

std::vector<Component*> World::ActiveComponents() const
{
    std::vector<Component*> out;
    for (auto& r : roots)
        Collect(*r, out);
    return out;
}

// Takes the queue as it stands and works through that copy. With A, B and C waiting, B inactive
// and D awoken by A's Start, A and C start now and the queue ends as B, D.
void World::RunStarts()
{
    std::vector<Component*> due;
    due.swap(pendingStart);
    std::vector<Component*> later;
    for (Component* c : due) {
        if (Doomed(c->Object())) continue;
        if (!c->IsActiveAndEnabled()) {
            later.push_back(c);
            continue;
        }
        // Set before the call, so a Start that throws is not tried again and the component goes on
        // to be updated.
        c->started = true;
        Guarded([&] { c->Start(); });
    }
    // Components created during this pass were appended to pendingStart; keep the ones
    // that were waiting to become active in front of them.
    later.insert(later.end(), pendingStart.begin(), pendingStart.end());
    pendingStart.swap(later);
}

bool World::SceneChangeAllowed(std::string_view what) const
{
    if (!inFrame) return true;
    LogError(std::string(what) + " refused: a scene cannot change inside a frame");
    assert(!"a scene cannot change inside a frame");
    return false;
}

void World::RunFrame(double frameTime)
{
    // Cleared by a destructor, so the flag is reset even when an exception that Guarded does not
    // catch leaves the frame.
    struct FrameMark {
        bool& inFrame;
        explicit FrameMark(bool& flag) : inFrame(flag) { inFrame = true; }
        ~FrameMark() { inFrame = false; }
    } mark(inFrame);
    now = frameTime;
    RunStarts();
    // ActiveComponents returns a snapshot, and an earlier Update may have disabled or destroyed a
    // later entry, so the conditions are tested again just before each call.
    for (Component* c : ActiveComponents())
        if (c->started && c->IsActiveAndEnabled() && !Doomed(c->Object()))
            Guarded([&] { c->Update(); });
    RunInvokes(now);
    // A ticker may remove itself or others; run the ones present when the pass began.
    const auto running = tickers;
    for (const auto& ticker : running)
        if (std::any_of(tickers.begin(), tickers.end(),
                        [&](auto& t) { return t.first == ticker.first; }))
            Guarded(ticker.second);
    for (Component* c : ActiveComponents())
        if (c->started && c->IsActiveAndEnabled() && !Doomed(c->Object()))
            Guarded([&] { c->EndOfFrame(); });
    RunDestroys();
}

void World::RunInvokes(double frameTime)
{
    // Searches afresh after each call, because the method may add or cancel others. At time 2.0,
    // calls due at 1.5 with orders 4 and 2 run as 2, then 4, while one due at 3.0 stays.
    for (;;) {
        auto due = invokes.end();
        for (auto it = invokes.begin(); it != invokes.end(); ++it) {
            if (it->dueTime > frameTime) continue;
            if (due == invokes.end() || it->dueTime < due->dueTime ||
                (it->dueTime == due->dueTime && it->order < due->order))
                due = it;
        }
        if (due == invokes.end()) return;
        Component* target = due->target;
        // The name is copied and the entry erased before the call, which may change `invokes` and
        // invalidate the iterator.
        const std::string method = due->method;
        invokes.erase(due);
        if (!Doomed(target->Object())) Guarded([&] { target->CallMethod(method); });
    }
}

void World::RunDestroys()
{
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy);
        for (GameObject* object : batch)
            DestroyNow(*object);
    }
}

// Hooks first, for the whole subtree, then removal: OnDestroy may still look at children.
void World::DestroyNow(GameObject& object)
{
    Forget(object);
    // `owned` keeps the detached subtree in memory until the function returns, so the queue can
    // still be compared with it.
    std::unique_ptr<GameObject> owned = object.Detach();
    // Anything the OnDestroy hooks queued for objects inside this subtree is now gone.
    std::erase_if(pendingDestroy,
                  [&](GameObject* o) { return o == &object || o->IsDescendantOf(object); });
}

void World::Forget(GameObject& object)
{
    for (auto& c : object.components) {
        CancelInvokes(*c);
        std::erase(pendingStart, c.get());
        // A component that was not awoken gets no OnDestroy.
        if (c->awoken) Guarded([&] { c->OnDestroy(); });
    }
    for (auto& child : object.children)
        Forget(*child);
    // Comes after the recursion, so listeners hear of children before their parent, while
    // OnDestroy runs on the parent first.
    for (const auto& entry : destroyListeners)
        Guarded([&] { entry.second(object); });
}

void World::Quit()
{
    // Components under inactive objects are not told, but disabled ones on active objects are. The
    // calls are made before any root is destroyed here, and persistent roots go too.
    for (Component* c : ActiveComponents())
        if (c->awoken) Guarded([&] { c->OnApplicationQuit(); });
    for (auto& r : roots)
        GameObject::Destroy(r.get());
    RunDestroys();
}

void World::ScheduleInvoke(Component& target, std::string method, double dueTime)
{
    // The rising order number makes calls with the same due time run in the order they were
    // scheduled.
    invokes.push_back({&target, std::move(method), dueTime, invokeOrder++});
}

void World::CancelInvokes(const Component& target)
{
    std::erase_if(invokes, [&](const PendingInvoke& p) { return p.target == &target; });
}

bool World::HasInvoke(const Component& target) const
{
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](const PendingInvoke& p) { return p.target == &target; });
}

double World::NextDueTime() const
{
    double next = std::numeric_limits<double>::infinity();
    for (const auto& p : invokes)
        next = std::min(next, p.dueTime);
    return next;
}

bool World::StartsPending() const
{
    // Leaves out components that RunStarts would drop or keep waiting.
    return std::any_of(pendingStart.begin(), pendingStart.end(), [](const Component* c) {
        return !Doomed(c->Object()) && c->IsActiveAndEnabled();
    });
}

int World::AddTicker(Ticker ticker)
{
    tickers.emplace_back(nextTickerId, std::move(ticker));
    return nextTickerId++;
}

void World::RemoveTicker(int id)
{
    std::erase_if(tickers, [id](const auto& t) { return t.first == id; });
}

int World::AddDestroyListener(DestroyListener listener)
{
    destroyListeners.emplace_back(nextTickerId, std::move(listener));
    // Tickers and listeners draw ids from one counter, but each remove function searches its own
    // list.
    return nextTickerId++;
}

void World::RemoveDestroyListener(int id)
{
    std::erase_if(destroyListeners, [id](const auto& l) { return l.first == id; });
}

} // namespace engine
