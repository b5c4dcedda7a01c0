#pragma once

// A tree of named event scopes. Fire delivers depth-first, pre-order: a scope's plain
// listeners (walked in place), then a copy of its once-listeners taken after the plain
// ones ran, then a copy of its children taken after that. The copies are what let
// listeners register once-listeners and add or delete scopes during a delivery.

#include "System/Args.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Scope {
public:
    using Listener = std::function<void(const Args&)>;
    // Returns true to ask for its own removal.
    using OnceListener = std::function<bool(const Args&)>;

    Scope(std::string path, Scope* parent);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // The root of the tree, "main"; lives until the process ends.
    static const std::shared_ptr<Scope>& Main();

    // The child of that name, created (empty) if there is none.
    std::shared_ptr<Scope> AddChild(std::string_view name);
    // Detaches this scope and its subtree from its parent; its own listeners stay.
    void Delete();
    void Listen(const std::string& eventName, Listener action);
    void ListenOnce(const std::string& eventName, OnceListener action);
    // NOTE: a listener that throws ends the delivery; the exception reaches the caller.
    void Fire(const std::string& eventName, const Args& args);

    const std::string& Path() const { return path; }
    Scope* Parent() const { return parent; }

private:
    void RemoveChild(const std::string& name);

    std::map<std::string, std::shared_ptr<Scope>, std::less<>> children;
    std::map<std::string, std::vector<Listener>, std::less<>> events;
    std::map<std::string, std::vector<std::shared_ptr<OnceListener>>, std::less<>> onceEvents;
    Scope* parent = nullptr;
    std::string path;
};
