#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRange.h"
#include "engine/core/Math.h"

#include <forward_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// How a re-parented object keeps its place.
enum class Placement { KeepLocal, KeepWorld };

// A node of the scene: a name, an active flag, a transform with ordered children and a
// list of components. Children and components are owned by their object; everyone else
// holds plain pointers, valid until the end-of-frame destruction.
class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& GetWorld() const { return world; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Activation
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // Hierarchy
    GameObject* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Moves this object under `newParent` (none: a root of the world), as its last child.
    void SetParent(GameObject* newParent, Placement placement = Placement::KeepWorld);
    // The direct child with this name, or a "/"-joined path of direct children.
    GameObject* Find(std::string_view path) const;
    // Depth-first, pre-order search of the descendants; never matches this object itself.
    GameObject* FindDescendant(std::string_view childName) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    // Transform: a translation relative to the parent; widgets lay out on top of it.
    Vec2 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec2 value) { localPosition = value; }
    Vec2 Position() const;
    void SetPosition(Vec2 value);

    // Components
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T> T* GetComponent() const
    {
        const ComponentRange<T> found = ComponentsOf<T>();
        return found.empty() ? nullptr : found.front();
    }
    // This object's own components that are a T, with the component each one is. Found
    // once per type and kept until a component is added: hit-testing, layout and drawing
    // ask the same objects the same questions every event and frame, and a cast to an
    // interface costs far more than the walk it sits in.
    template <class T> ComponentRange<T> ComponentsOf() const
    {
        using Plain = std::remove_cv_t<T>;
        return ComponentRange<T>(
            Lookup(&typeKey<Plain>, [](Component* c) -> void* { return dynamic_cast<Plain*>(c); }));
    }
    // This object's own T, else the first T among its active descendants (pre-order).
    template <class T> T* GetComponentInChildren() const
    {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children) {
            if (!child->activeSelf) continue;
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out) const
    {
        for (auto [component, t] : ComponentsOf<T>())
            out.push_back(t);
        for (const auto& child : children)
            child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Life
    // Marks the object and its subtree; the world removes them at the end of the frame.
    static void Destroy(GameObject* object);
    bool IsDestroying() const { return destroying; }
    // Part of the running world: hooks fire on activation changes.
    bool Live() const { return live; }
    // Roots marked so survive LoadScene (resources/SceneLoader.h).
    void DontDestroyOnLoad() { persistent = true; }
    bool Persistent() const { return persistent; }

private:
    friend class World;

    // One address per type, told apart without run-time type information.
    template <class T> static constexpr char typeKey = 0;
    using Cast = void* (*)(Component*);
    struct TypeLookup {
        const void* type;
        Cast cast;
        std::vector<ComponentCast> found;
    };

    const std::vector<ComponentCast>& Lookup(const void* type, Cast cast) const;

    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> child);
    void PropagateActive(bool nowActive);

    World& world;
    std::string name;
    bool activeSelf = true;
    bool destroying = false;
    bool persistent = false;
    bool live = false;
    GameObject* parent = nullptr;
    Vec2 localPosition;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    // NOTE: a list, so that a range handed out stays valid while other types are looked
    // up; an added component joins the lists of its types, so adding one during a walk
    // of its own type is as unsafe as adding it during a walk of `components`.
    mutable std::forward_list<TypeLookup> lookups;
};

} // namespace engine
