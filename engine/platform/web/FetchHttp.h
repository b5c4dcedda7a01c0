#pragma once

#include "engine/net/Http.h"

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

struct emscripten_fetch_t;

namespace engine {

// The browser's HTTP: emscripten's fetch, which answers on the page's own thread once
// the browser has the reply; the answer then waits for the next frame's Deliver. A
// server on another origin must allow it (CORS), as fortydays-server does.
class FetchHttp : public Http {
public:
    static constexpr unsigned TimeoutMilliseconds = 8000;

    void Send(HttpRequest request, Done done) override;
    void Deliver() override;
    int Pending() const override { return static_cast<int>(sent.size()); }

private:
    static void OnFinished(emscripten_fetch_t* fetch);
    void Finished(uint64_t id, HttpResponse response);

    uint64_t nextId = 1;
    std::map<uint64_t, Done> sent;
    std::deque<std::pair<uint64_t, HttpResponse>> arrived;
};

} // namespace engine
