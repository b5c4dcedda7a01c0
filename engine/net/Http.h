#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <functional>

namespace engine {

// The engine's way to a web service, never blocking the frame: Send hands the request to
// the platform (a worker thread on a desktop, the browser's fetch on the web) and returns
// at once; the answer is handed to `done` on the game's thread, during a later frame's
// Deliver, so a callback may touch the world like any other component code.
class Http {
public:
    using Done = std::function<void(const HttpResponse&)>;

    virtual ~Http() = default;

    virtual void Send(HttpRequest request, Done done) = 0;
    // Runs the callbacks of the answers that have come in. Called by the engine at the
    // start of every frame.
    virtual void Deliver() = 0;
    // Requests sent and not yet delivered: the frame loop keeps waking while there are.
    virtual int Pending() const = 0;
};

} // namespace engine
