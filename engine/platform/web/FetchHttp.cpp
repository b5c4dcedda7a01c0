#include "engine/platform/web/FetchHttp.h"

#include "engine/core/Engine.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

void FetchHttp::Send(HttpRequest request, Done done)
{
    const uint64_t id = nextId++;
    sent.emplace(id, std::move(done));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method == HttpRequest::Method::POST ? "POST" : "GET");
    // REPLACE: straight to the network. Without it the browser side first looks for the
    // answer in its IndexedDB cache, and sends only after that, when the body is gone.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = TimeoutMilliseconds;
    attr.onsuccess = OnFinished;
    attr.onerror = OnFinished;
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    // The headers are copied; the body is read when the request is sent, before
    // emscripten_fetch returns (see REPLACE above).
    const char* headers[] = {"Content-Type", "application/json", nullptr};
    if (request.method == HttpRequest::Method::POST) {
        attr.requestHeaders = headers;
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    emscripten_fetch(&attr, request.url.c_str());
}

// Called by the browser for an answer of any status and for none (status 0: refused,
// blocked by CORS, timed out).
void FetchHttp::OnFinished(emscripten_fetch_t* fetch)
{
    const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(fetch->userData));
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (response.status == 0) response.error = "no answer from " + std::string(fetch->url);
    emscripten_fetch_close(fetch);
    if (!Engine::HasCurrent()) return;
    if (auto* self = dynamic_cast<FetchHttp*>(&Engine::Current().GetHttp()))
        self->Finished(id, std::move(response));
}

void FetchHttp::Finished(uint64_t id, HttpResponse response)
{
    arrived.emplace_back(id, std::move(response));
}

void FetchHttp::Deliver()
{
    auto now = std::exchange(arrived, {});
    for (auto& [id, response] : now) {
        const auto it = sent.find(id);
        if (it == sent.end()) continue;
        Done done = std::move(it->second);
        sent.erase(it);
        done(response);
    }
}

} // namespace engine
