/*
 * Keeps the scene tree with its activation, positions and component lookups. An object is owned by
 * its parent's list or by the world's roots, and SetParent moves that ownership by way of Detach.
 * Activation changes are passed on to the world only for live objects. Destroy merely queues an
 * object with the world, so pointers to it outlast the call.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : world(world), name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value) return;
    // Under an inactive parent only the flag changes: the object was not active in the hierarchy
    // before and is not now.
    const bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = value;
    if (live && parentActive) PropagateActive(value);
}

// Walks the part of the subtree whose activation just changed with this object's.
void GameObject::PropagateActive(bool nowActive)
{
    if (nowActive) {
        world.Awaken(*this);
        return;
    }
    for (auto& c : components)
        world.DisableComponent(*c);
    // A child switched off by its own flag was already inactive, so its subtree is skipped.
    for (auto& child : children)
        if (child->activeSelf) child->PropagateActive(false);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

int GameObject::SiblingIndex() const
{
    if (!parent) {
        for (int i = 0; i < world.RootCount(); ++i)
            if (world.GetRoot(i) == this) return i;
        return -1;
    }
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (parent->GetChild(i) == this) return i;
    return -1;
}

void GameObject::SetSiblingIndex(int index)
{
    auto& list = parent ? parent->children : world.roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The limit is the size without this object: moving A in A, B, C to 5 leaves B, C, so 5
    // becomes 2 and A ends last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& list = parent ? parent->children : world.roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent = nullptr;
    return self;
}

void GameObject::Attach(std::unique_ptr<GameObject> child)
{
    child->parent = this;
    children.push_back(std::move(child));
}

void GameObject::SetParent(GameObject* newParent, Placement placement)
{
    // Moving under itself or a descendant would make a cycle that owns itself, so the call does
    // nothing.
    if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) return;
    // Position and activity are read before Detach clears `parent`, which both depend on. The
    // local `world` hides the member, hence `this->world` below.
    const Vec2 world = Position();
    const bool wasActive = ActiveInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    if (newParent)
        newParent->Attach(std::move(self));
    else
        this->world.roots.push_back(std::move(self));
    if (placement == Placement::KeepWorld) SetPosition(world);
    for (auto& c : components)
        c->OnParentChanged();
    const bool nowActive = ActiveInHierarchy();
    if (live && wasActive != nowActive) PropagateActive(nowActive);
}

GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* at = this;
    // Each round takes one name: "a/b" finds child a, then looks for b in it. A missing name ends
    // the walk with null; an empty path leaves `at` on this object, which also returns null.
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children)
            if (child->name == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::FindDescendant(std::string_view childName) const
{
    for (const auto& child : children) {
        if (child->name == childName) return child.get();
        if (GameObject* deeper = child->FindDescendant(childName)) return deeper;
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const
{
    for (const GameObject* o = parent; o; o = o->parent)
        if (o == &ancestor) return true;
    return false;
}

Vec2 GameObject::Position() const
{
    return parent ? parent->Position() + localPosition : localPosition;
}

void GameObject::SetPosition(Vec2 value)
{
    // The inverse of Position: under a parent at (10, 5), a value of (12, 9) is stored as (2, 4).
    localPosition = parent ? value - parent->Position() : value;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    // Lists already built for a type gain the new component here; Lookup builds the others when
    // first asked.
    for (TypeLookup& lookup : lookups)
        if (void* as = lookup.cast(&added)) lookup.found.push_back({&added, as});
    if (live && ActiveInHierarchy()) world.Awaken(*this);
    return added;
}

const std::vector<ComponentCast>& GameObject::Lookup(const void* type, Cast cast) const
{
    for (const TypeLookup& lookup : lookups)
        if (lookup.type == type) return lookup.found;
    // A type with no match is stored too, as an empty list, so the casts are not repeated.
    TypeLookup& lookup = lookups.emplace_front(TypeLookup{type, cast, {}});
    for (const auto& c : components)
        if (void* as = cast(c.get())) lookup.found.push_back({c.get(), as});
    return lookup.found;
}

void GameObject::Destroy(GameObject* object)
{
    if (!object || object->destroying) return;
    // A second call before the removal returns above, so the object is queued once.
    object->destroying = true;
    object->world.pendingDestroy.push_back(object);
}

} // namespace engine
