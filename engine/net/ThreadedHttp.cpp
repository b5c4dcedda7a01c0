#include "engine/net/ThreadedHttp.h"

#include <httplib.h>

namespace engine {

namespace {

// "http://host:port/path?query" split at the path; the path is "/" when there is none.
std::pair<std::string, std::string> SplitUrl(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (path == std::string::npos) return {url, "/"};
    return {url.substr(0, path), url.substr(path)};
}

} // namespace

ThreadedHttp::ThreadedHttp() : worker([this] { Work(); }) {}

ThreadedHttp::~ThreadedHttp()
{
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void ThreadedHttp::Send(HttpRequest request, Done callback)
{
    {
        std::lock_guard lock(mutex);
        todo.emplace_back(std::move(request), std::move(callback));
        // Counted until Deliver takes the answer, so the request in flight, which is in neither
        // queue, is included.
        ++pending;
    }
    wake.notify_one();
}

void ThreadedHttp::Deliver()
{
    std::deque<std::pair<HttpResponse, Done>> arrived;
    {
        std::lock_guard lock(mutex);
        arrived.swap(done);
        // Lowered before the callbacks run: Pending called from one no longer counts this batch.
        pending -= static_cast<int>(arrived.size());
    }
    // Outside the lock: a callback may send again.
    for (auto& [response, callback] : arrived)
        callback(response);
}

int ThreadedHttp::Pending() const
{
    std::lock_guard lock(mutex);
    return pending;
}

HttpResponse ThreadedHttp::Fetch(const HttpRequest& request)
{
    // Anything else httplib would take for a host name, and look up.
    if (!request.url.starts_with("http://") && !request.url.starts_with("https://"))
        return {0, {}, "not an http or https address"};
    const auto [origin, path] = SplitUrl(request.url);
    httplib::Client client(origin);
    if (!client.is_valid()) return {0, {}, "not an address this client can reach: " + origin};
    client.set_connection_timeout(ConnectSeconds, 0);
    client.set_read_timeout(ReadSeconds, 0);
    client.set_write_timeout(ReadSeconds, 0);
    const auto result = request.method == HttpRequest::Method::POST
                            ? client.Post(path, request.body, "application/json")
                            : client.Get(path);
    if (!result) return {0, {}, httplib::to_string(result.error())};
    return {result->status, result->body, {}};
}

void ThreadedHttp::Work()
{
    for (;;) {
        std::pair<HttpRequest, Done> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !todo.empty(); });
            // Tested before the queue is read: requests still waiting at shutdown are dropped and
            // their callbacks never run.
            if (stopping) return;
            job = std::move(todo.front());
            todo.pop_front();
        }
        // Runs without the lock, so Send and Deliver need not wait for the network.
        HttpResponse response = Fetch(job.first);
        std::lock_guard lock(mutex);
        done.emplace_back(std::move(response), std::move(job.second));
    }
}

} // namespace engine
