#include "engine/net/OfflineHttp.h"

namespace engine {

void OfflineHttp::Send(HttpRequest request, Done done)
{
    waiting.emplace_back(std::move(request.url), std::move(done));
}

void OfflineHttp::Deliver()
{
    // A callback may send again: that one waits for the next frame.
    auto now = std::exchange(waiting, {});
    for (auto& [url, done] : now)
        done(HttpResponse{0, {}, "no network on this platform: " + url});
}

} // namespace engine
