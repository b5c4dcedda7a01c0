/*
 * Parents own their children through shared pointers in a map, while the link back up is a plain
 * pointer. A scope's dotted path is built when its parent adds it, and Delete later cuts the map
 * key back out of that path. Fire recurses down through the same map, so siblings are visited in
 * name order.
 */
#include "System/Scope.h"

#include <algorithm>

Scope::Scope(std::string path, Scope* parent) : parent(parent), path(std::move(path)) {}

const std::shared_ptr<Scope>& Scope::Main()
{
    static const std::shared_ptr<Scope> main = std::make_shared<Scope>("main", nullptr);
    return main;
}

std::shared_ptr<Scope> Scope::AddChild(std::string_view name)
{
    auto it = children.find(name);
    if (it == children.end())
        it = children
                 .emplace(std::string(name),
                          std::make_shared<Scope>(path + "." + std::string(name), this))
                 .first;
    return it->second;
}

void Scope::RemoveChild(const std::string& name)
{
    auto it = children.find(name);
    if (it != children.end()) children.erase(it);
}

// The child's key is the last segment of its path, which is why child names hold no ".".
// Clearing `parent` makes a second Delete harmless: it would otherwise remove whatever
// newer scope has since been added under the same name.
void Scope::Delete()
{
    if (!parent) return;
    const size_t dot = path.rfind('.');
    // The parent pointer and the key are both copied out first, since the erase may release the
    // last reference to this scope.
    Scope* from = parent;
    parent = nullptr;
    from->RemoveChild(path.substr(dot + 1));
}

void Scope::Listen(const std::string& eventName, Listener action)
{
    events[eventName].push_back(std::move(action));
}

void Scope::ListenOnce(const std::string& eventName, OnceListener action)
{
    onceEvents[eventName].push_back(std::make_shared<OnceListener>(std::move(action)));
}

void Scope::Fire(const std::string& eventName, const Args& args)
{
    if (auto it = events.find(eventName); it != events.end()) {
        std::vector<Listener>& list = it->second;
        for (size_t i = 0; i < list.size(); ++i)
            list[i](args);
    }
    if (auto it = onceEvents.find(eventName); it != onceEvents.end()) {
        const std::vector<std::shared_ptr<OnceListener>> copy = it->second;
        for (const auto& listener : copy) {
            if (!(*listener)(args)) continue;
            // Entries are matched by pointer, as the functions themselves cannot be compared; one
            // already removed by a nested Fire is just not found.
            auto& live = onceEvents[eventName];
            if (auto found = std::find(live.begin(), live.end(), listener); found != live.end())
                live.erase(found);
        }
    }
    // Holding shared pointers keeps a child alive if a sibling's listener deletes it meanwhile; it
    // still receives this event.
    std::vector<std::shared_ptr<Scope>> visit;
    visit.reserve(children.size());
    for (const auto& [name, child] : children)
        visit.push_back(child);
    for (const auto& child : visit)
        child->Fire(eventName, args);
}
