#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Component;

// One component of an object found as a T, with the component it is: T may be an
// interface such as PointerHandler that is not itself a Component.
struct ComponentCast {
    Component* component = nullptr;
    void* cast = nullptr;
};

// The components of one object that are a T, in the order they were added, as
// GameObject::ComponentsOf finds them. Each element is the pair (component, as T).
template <class T> class ComponentRange {
public:
    class Iterator {
    public:
        explicit Iterator(const ComponentCast* at) : at(at) {}
        std::pair<Component*, T*> operator*() const
        {
            return {at->component, static_cast<T*>(at->cast)};
        }
        Iterator& operator++()
        {
            ++at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const ComponentCast* at;
    };

    explicit ComponentRange(const std::vector<ComponentCast>& found) : found(found) {}

    Iterator begin() const { return Iterator(found.data()); }
    Iterator end() const { return Iterator(found.data() + found.size()); }
    bool empty() const { return found.empty(); }
    T* front() const { return static_cast<T*>(found.front().cast); }

private:
    const std::vector<ComponentCast>& found;
};

} // namespace engine
