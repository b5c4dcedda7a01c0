#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A widget's notification: listeners run in the order they were added. Listeners added
// while it is being invoked wait for the next invocation.
template <class... A> class Signal {
public:
    using Listener = std::function<void(A...)>;

    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(A... args) const
    {
        const std::vector<Listener> running = listeners;
        for (const Listener& listener : running)
            listener(args...);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace engine
