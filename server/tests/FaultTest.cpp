// Losses under load, against a server, PostgreSQL and Redis of the test's own
// (with_services.sh): the record restarted, a server killed while it answers. Clients do
// what the game's client does: a request without an answer, or answered 503, is sent again
// (to another server if its own is gone), and 409 duplicate means the game was stored
// before. Whatever happens, every game a client was told is stored must be on the board
// with its exact score, once.
#include "GameMaker.h"
#include "Model/RulesetFiles.h"
#include "ServiceCall.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;

using ServiceCall::Answer;
using ServiceCall::Env;
using ServiceCall::Rules;

Answer Call(const std::string& url, const std::string& path, const std::string& body = {})
{
    return ServiceCall::Call(url, body.empty() ? "GET" : "POST", path, body, 10, 2);
}

// What one game came to after its client's retries.
struct Outcome {
    int status = 0;
    int failures = 0; // answers of 503 or none, each followed by a retry
};

// Sends `body` until it is stored or refused for good, to `server()` (asked again before
// every try, so a client can move to a server that is still up).
Outcome Submit(const std::function<std::string()>& server, const std::string& body)
{
    Outcome o;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const Answer a = Call(server(), "/v1/submit", body);
        o.status = a.status;
        if (a.status != 0 && a.status != 503) return o;
        ++o.failures;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return o;
}

class Faults : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Env("FD_SERVER_URL").empty()) GTEST_SKIP() << "run by with_services.sh";
    }

    // `clients` threads each send their share of `games`, one after another with `pause`
    // between; `fault` runs once a quarter of them are answered. Returns each game's outcome.
    static std::vector<Outcome> UnderLoad(const std::vector<Model::Replay>& games,
                                          const std::string& prefix, int clients,
                                          std::chrono::milliseconds pause,
                                          const std::function<std::string()>& server,
                                          const std::function<void()>& fault)
    {
        std::vector<Outcome> outcomes(games.size());
        std::atomic<size_t> answered{0};
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] {
                for (size_t i = static_cast<size_t>(c); i < games.size();
                     i += static_cast<size_t>(clients)) {
                    outcomes[i] =
                        Submit(server, GameMaker::Body(games[i], Player(prefix, i), Token(i), "F"));
                    ++answered;
                    std::this_thread::sleep_for(pause);
                }
            });
        while (answered < games.size() / 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fault();
        for (auto& t : threads)
            t.join();
        return outcomes;
    }

    // Every game is stored once, with its score: its player's place on the all-time board.
    static void ExpectAllRanked(const std::vector<Model::Replay>& games,
                                const std::vector<Outcome>& outcomes, const std::string& prefix,
                                const std::string& server)
    {
        for (size_t i = 0; i < games.size(); ++i) {
            // 201, or 409 when a request whose answer was lost had stored it already.
            EXPECT_TRUE(outcomes[i].status == 201 ||
                        (outcomes[i].status == 409 && outcomes[i].failures > 0))
                << i << ": " << outcomes[i].status;
            Answer rank;
            for (int attempt = 0; attempt < 50 && rank.status != 200; ++attempt) {
                rank = Call(server, "/v1/rank?board=all:standard&player=" + Player(prefix, i));
                if (rank.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            ASSERT_EQ(rank.status, 200) << i << " " << rank.body.dump();
            EXPECT_EQ(rank.body["score"], games[i].Score) << i;
        }
    }

    static std::string Player(const std::string& prefix, size_t i)
    {
        return prefix + "-player-" + std::to_string(i);
    }
    static std::string Token(size_t i) { return "fault-token-of-" + std::to_string(i * 7919); }

    static std::vector<Model::Replay> Games(int64_t firstSeed, int count)
    {
        std::vector<Model::Replay> games;
        for (int i = 0; i < count; ++i)
            games.push_back(GameMaker::Play(Rules(), firstSeed + i));
        return games;
    }
};

TEST_F(Faults, EveryAcknowledgedGameIsStoredWhenPostgresqlRestartsUnderLoad)
{
    const auto games = Games(9000, 100);
    int failures = 0;
    const auto outcomes = UnderLoad(
        games, "pgrestart", 5, std::chrono::milliseconds(10), [] { return Env("FD_SERVER_URL"); },
        [] { ASSERT_EQ(std::system((Env("FD_PG_RESTART") + " >/dev/null").c_str()), 0); });
    for (const auto& o : outcomes)
        failures += o.failures;
    // The restart came while the clients were sending: some of them were told to retry.
    EXPECT_GT(failures, 0);
    std::printf("clients retried %d times across the restart\n", failures);
    ExpectAllRanked(games, outcomes, "pgrestart", Env("FD_SERVER_URL"));
}

TEST_F(Faults, NoAcknowledgedGameIsLostWhenAServerIsKilledMidRequest)
{
    const auto games = Games(9500, 100);
    std::atomic<bool> killed{false};
    // No pause: every client has a request in flight nearly all the time.
    const auto outcomes = UnderLoad(
        games, "serverkill", 5, std::chrono::milliseconds(0),
        [&] { return killed ? Env("FD_SPARE_URL") : Env("FD_SERVER_URL"); },
        [&] {
            // SIGKILL: no draining, no answer to the requests it holds.
            ASSERT_EQ(::kill(static_cast<pid_t>(std::stol(Env("FD_SERVER_PID"))), SIGKILL), 0);
            killed = true;
        });
    int failures = 0;
    for (const auto& o : outcomes)
        failures += o.failures;
    EXPECT_GT(failures, 0) << "the kill left no request without its answer";
    std::printf("requests left without an answer by the kill: %d\n", failures);
    ExpectAllRanked(games, outcomes, "serverkill", Env("FD_SPARE_URL"));
}

} // namespace
