/*
 * Switches a component on and off with paired hooks, and runs its exposed methods by name, at once
 * or through the world's schedule.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool value)
{
    if (enabled == value) return;
    enabled = value;
    if (!owner || !owner->Live() || !owner->ActiveInHierarchy() || !awoken) return;
    if (enabled) {
        // Set before the hook, so that an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled = true;
        OnEnable();
    } else if (enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && owner && owner->ActiveInHierarchy();
}

bool Component::Invoke(std::string_view method, float delaySeconds)
{
    for (const auto& [name, fn] : methods) {
        if (name != method) continue;
        // The world takes an absolute time: a delay of 2 at 12.5 is due at 14.5.
        owner->GetWorld().ScheduleInvoke(*this, name, owner->GetWorld().Now() + delaySeconds);
        return true;
    }
    return false;
}

void Component::CancelInvoke()
{
    owner->GetWorld().CancelInvokes(*this);
}

bool Component::CallMethod(std::string_view method)
{
    for (const auto& [name, fn] : methods) {
        if (name != method) continue;
        fn();
        return true;
    }
    return false;
}

void Component::ExposeMethod(std::string name, std::function<void()> method)
{
    // Names are not checked for duplicates; look-ups here take the first match.
    methods.emplace_back(std::move(name), std::move(method));
}

} // namespace engine
