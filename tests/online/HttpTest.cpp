// The desktop's HTTP against a server on loopback: answers arrive on the thread that
// calls Deliver, never in between, and a dead address is an answer of status 0.
#include "engine/net/OfflineHttp.h"
#include "engine/net/ThreadedHttp.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

// Delivers until `http` has nothing pending, or gives up after five seconds.
void DeliverAll(engine::Http& http)
{
    // The five-second limit turns a lost answer into a failed check in the caller instead of a
    // test that hangs; the steady clock keeps a change of the system time from stretching or
    // cutting it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (http.Pending() > 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        http.Deliver();
    }
}

// An HTTP server on its own thread for the length of one test. The constructor returns only once
// the server is running, so a test can send to `Url()` straight away.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server.Get("/v1/top", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{\"board\":\"" + req.get_param_value("board") + "\"}",
                            "application/json");
        });
        server.Post("/v1/submit", [](const httplib::Request& req, httplib::Response& res) {
            // 201 differs from the usual 200, so the test can tell that the status comes from the
            // server's answer.
            res.status = 201;
            res.set_content(req.body, "application/json");
        });
        // The system picks a free port, so runs side by side don't collide. Binding before the
        // thread starts means `port` is set before `Url()` can read it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer()
    {
        // `listen_after_bind` returns only after the stop, so joining first would block forever.
        server.stop();
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST(ThreadedHttp, AnswersComeOnlyThroughDeliverOnTheCallingThread)
{
    LoopbackServer server;
    engine::ThreadedHttp http;
    std::vector<engine::HttpResponse> answers;
    std::vector<std::thread::id> threads;
    // Runs inside `Deliver`, so it fills both vectors without a lock; the thread ids it records
    // are what prove that.
    const auto keep = [&](const engine::HttpResponse& r) {
        answers.push_back(r);
        threads.push_back(std::this_thread::get_id());
    };
    http.Send({engine::HttpRequest::Method::GET,
               server.Url() + "/v1/top?board=daily%3Astandard%3A2027-01-02",
               {}},
              keep);
    http.Send({engine::HttpRequest::Method::POST, server.Url() + "/v1/submit", "{\"a\":1}"}, keep);
    EXPECT_EQ(http.Pending(), 2);
    // Time for both loopback answers to arrive in the background, so that an empty list means they
    // were held back, not merely late.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(answers.empty()) << "nothing is handed over between frames";
    DeliverAll(http);
    // Stops the test here on a missing answer, before the indexing below. Those checks also expect
    // answers in the order of sending: GET first, then POST.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 200);
    // The `%3A` in the query reaches the handler decoded, as a colon.
    EXPECT_EQ(answers[0].body, "{\"board\":\"daily:standard:2027-01-02\"}");
    EXPECT_EQ(answers[1].status, 201);
    EXPECT_EQ(answers[1].body, "{\"a\":1}");
    for (const auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(http.Pending(), 0);
}

TEST(ThreadedHttp, NoServerAndNoAddressAreAnswersWithoutStatus)
{
    engine::ThreadedHttp http;
    std::vector<engine::HttpResponse> answers;
    // A port nothing listens on (tcpmux's, never served here), and text that is no address.
    for (const std::string& url : {std::string("http://127.0.0.1:1/v1/top"),
                                   std::string("not an address"), std::string("ftp://x/")})
        http.Send({engine::HttpRequest::Method::GET, url, {}},
                  [&](const engine::HttpResponse& r) { answers.push_back(r); });
    DeliverAll(http);
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& a : answers) {
        EXPECT_FALSE(a.Answered());
        EXPECT_FALSE(a.error.empty());
    }
}

TEST(OfflineHttp, EveryRequestIsAnsweredAsUnreachedAtTheNextDeliver)
{
    engine::OfflineHttp http;
    int calls = 0;
    http.Send({engine::HttpRequest::Method::GET, "http://x/", {}},
              [&](const engine::HttpResponse& r) {
                  ++calls;
                  EXPECT_FALSE(r.Answered());
              });
    // Even with no network to wait for, the callback must not run inside `Send`; one `Deliver`
    // then suffices, without the polling of `DeliverAll`.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.Pending(), 1);
    http.Deliver();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.Pending(), 0);
}

} // namespace
