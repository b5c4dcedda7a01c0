#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class World;

// Behaviour attached to a GameObject. The hooks run in the order World.h describes; a
// component never deletes itself or its object directly, it asks GameObject::Destroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Hooks
    virtual void Awake() {}             // once, when first active after creation
    virtual void OnEnable() {}          // after Awake and whenever it becomes active again
    virtual void Start() {}             // once, before the first Update
    virtual void Update() {}            // every frame
    virtual void EndOfFrame() {}        // every frame, after every Update and delayed call
    virtual void OnDisable() {}         // when its object leaves the active hierarchy
    virtual void OnApplicationQuit() {} // once, when the application quits
    virtual void OnDestroy() {}         // once, at the end of the frame it was destroyed in
    virtual void OnParentChanged() {}   // its object was re-parented

    // Delayed calls by method name: the method must have been exposed. Cancelled when the
    // object is destroyed. Returns false if no such method is exposed.
    bool Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();
    bool CallMethod(std::string_view method);

protected:
    void ExposeMethod(std::string name, std::function<void()> method);

private:
    friend class GameObject;
    friend class World;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;
    std::vector<std::pair<std::string, std::function<void()>>> methods;
};

} // namespace engine
