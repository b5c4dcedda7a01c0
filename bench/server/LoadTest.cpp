// A bounded load test of fortydays-server on loopback: many clients submit real, distinct,
// ended games at once; prints verified submissions a second (and a core) and the latency
// percentiles. Also times one verification alone, the figure the sizing scales from.
#include "GameMaker.h"
#include "Model/RulesetFiles.h"
#include "Submission.h"
#include "Verifier.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A floating-point count, so fractions of a microsecond are kept.
double Micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

} // namespace

// Bodies are made and parsed before the submission clock starts, so that making games does not
// weigh on the server's figures.
int main(int argc, char** argv)
{
    CLI::App app{"fortydays-server load test"};
    std::string url;
    size_t clients = 64, games = 20000;
    int64_t firstSeed = 1;
    std::vector<std::string> resources;
    app.add_option("--url", url, "The server")->required();
    app.add_option("--clients", clients, "Concurrent clients");
    app.add_option("--games", games, "Games submitted in all (the bound)");
    app.add_option("--first-seed", firstSeed, "Seed of the first game; the rest follow it");
    app.add_option("--resources", resources, "Resource folders")->required();
    CLI11_PARSE(app, argc, argv);

    const auto rules = Model::RulesetFiles::Load({resources.begin(), resources.end()});
    // Sized up front so that the makers can each fill their own elements without a lock.
    std::vector<std::string> bodies(games);
    std::vector<Server::Submission> parsed(std::min<size_t>(games, 2000));
    {
        std::vector<std::thread> makers;
        // hardware_concurrency may return 0; at least one maker is needed, and the count is also
        // the stride below.
        const size_t makerCount = std::max(1u, std::thread::hardware_concurrency());
        for (size_t m = 0; m < makerCount; ++m)
            makers.emplace_back([&, m] {
                // With 4 makers, maker 1 makes games 1, 5, 9 and so on. The seed depends on i
                // alone, so the games are the same whatever the number of makers.
                for (size_t i = m; i < games; i += makerCount) {
                    const auto replay = GameMaker::Play(rules, firstSeed + static_cast<int64_t>(i));
                    bodies[i] =
                        GameMaker::Body(replay, "load-player-" + std::to_string(i),
                                        "load-secret-token-" + std::to_string(i * 31337), "load");
                }
            });
        for (auto& t : makers)
            t.join();
    }
    // std::get throws if a made body does not parse, which ends the run before anything is timed.
    for (size_t i = 0; i < parsed.size(); ++i)
        parsed[i] = std::get<Server::Submission>(Server::Submission::Parse(bodies[i], {}));

    // One verification alone, on this thread: parse excluded, replay and score included.
    const auto verifyStart = Clock::now();
    for (const auto& s : parsed)
        if (!std::holds_alternative<Server::Verifier::Verified>(Server::Verifier::Check(rules, s)))
            return std::fprintf(stderr, "a made game does not verify\n"), 1;
    const double verifyMicros =
        Micros(Clock::now() - verifyStart) / static_cast<double>(parsed.size());
    size_t actions = 0;
    for (const auto& s : parsed)
        actions += s.actions.size();

    // next hands out the games: each client takes the following index, so no body is sent twice.
    std::atomic<size_t> next{0}, accepted{0}, refused{0};
    std::mutex statusMutex;
    std::map<int, size_t> statuses;
    // One list a client, written by its thread alone, so recording a latency needs no lock.
    std::vector<std::vector<double>> latencies(clients);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (size_t c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            // Each thread keeps its own connection open, so that later requests need not pay for a
            // new one.
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30, 0);
            // A client sends again only once it has its answer, so at most `clients` requests are
            // under way. The last fetch of each client overshoots: 20000 games and 64 clients
            // leave next at 20064.
            for (size_t i; (i = next++) < games;) {
                const auto sent = Clock::now();
                const auto res = client.Post("/v1/submit", bodies[i], "application/json");
                // Recorded before the answer is looked at, so refusals and timeouts count in the
                // percentiles too.
                latencies[c].push_back(Micros(Clock::now() - sent));
                // Only 201 is accepted; any other status, or no answer, counts as refused.
                if (res && res->status == 201)
                    ++accepted;
                else {
                    ++refused;
                    const std::lock_guard lock(statusMutex);
                    // No answer at all counts under the library's error number, negated.
                    ++statuses[res ? res->status : -static_cast<int>(res.error())];
                }
            }
        });
    // The joins come before latencies and statuses are read without the lock, and the time runs
    // until the slowest client is done.
    for (auto& t : threads)
        t.join();
    const double seconds = Micros(Clock::now() - start) / 1e6;

    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // The index is rounded down: for 20000 latencies, 0.99 * 19999 gives 19799. Dividing by 1000
    // turns microseconds into milliseconds.
    const auto at = [&](double q) {
        return all[static_cast<size_t>(q * static_cast<double>(all.size() - 1))] / 1000;
    };
    const unsigned cores = std::thread::hardware_concurrency();
    double load = 0;
    // The first figure is the one-minute load average; where the file cannot be read, load stays
    // 0.
    std::ifstream("/proc/loadavg") >> load;
    std::printf("games %zu  clients %zu  accepted %zu  refused %zu\n", games, clients,
                accepted.load(), refused.load());
    std::printf("one verification %.1f us (%.0f actions a game on average)\n", verifyMicros,
                static_cast<double>(actions) / static_cast<double>(parsed.size()));
    std::printf("verified submissions %.0f/s over %.2f s, %.0f/s a core (%u cores, load %.1f)\n",
                static_cast<double>(accepted) / seconds, seconds,
                static_cast<double>(accepted) / seconds / cores, cores, load);
    std::printf("latency ms p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", at(0.5), at(0.9), at(0.99),
                all.back() / 1000);
    // The map is ordered by key, so the negated error numbers print before the HTTP statuses.
    for (const auto& [status, count] : statuses)
        std::printf("refused with status %d: %zu\n", status, count);
    // A single refusal fails the run, so a script can go by the exit status.
    return refused == 0 ? 0 : 1;
}
