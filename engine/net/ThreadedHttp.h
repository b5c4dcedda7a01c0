#pragma once

#include "engine/net/Http.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The desktop's HTTP: one worker thread takes the requests in order with cpp-httplib's
// client, so a slow or dead server costs the frame nothing. Requests give up after
// ConnectSeconds to connect and ReadSeconds to answer; leaving waits for the one in
// flight, so at most that long.
class ThreadedHttp : public Http {
public:
    static constexpr int ConnectSeconds = 3;
    static constexpr int ReadSeconds = 5;

    ThreadedHttp();
    ThreadedHttp(const ThreadedHttp&) = delete;
    ThreadedHttp& operator=(const ThreadedHttp&) = delete;
    ~ThreadedHttp() override;

    void Send(HttpRequest request, Done done) override;
    void Deliver() override;
    int Pending() const override;

    // The request made with httplib on the calling thread: what the worker runs.
    static HttpResponse Fetch(const HttpRequest& request);

private:
    void Work();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<HttpRequest, Done>> todo;
    std::deque<std::pair<HttpResponse, Done>> done;
    int pending = 0;
    bool stopping = false;
    std::thread worker; // last: started once the rest exists
};

} // namespace engine
