// fortydays-server: the daily challenge and the global boards, every score proven by
// replaying its game with the rules.
#include "Limits.h"
#include "Model/HardRules.h"
#include "Model/RulesetFiles.h"
#include "Model/RulesetName.h"
#include "Ranks.h"
#include "Service.h"
#include "Store.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <thread>

// Sets the server up in order: options, signal mask, rulesets, store, ranks, routes, port. It then
// serves until a stop signal arrives and returns 0. An exception during setup, or a port that
// cannot be bound, is reported on stderr and returns 1.
int main(int argc, char** argv)
{
    CLI::App app{"fortydays-server: verified daily and all-time boards for fortydays",
                 "fortydays-server"};
    std::string listen = "127.0.0.1";
    int port = 8040;
    // Loopback by default: a deployment names its database, and its credentials come from
    // libpq's own PGPASSFILE or environment, never from the command line.
    std::string database = "host=127.0.0.1 dbname=fortydays";
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    std::vector<std::string> resources;
    std::string migrations;
    // httplib gives a kept-alive connection a thread of its own until it goes quiet, so
    // the threads are as many as the clients a server is to hold at once.
    size_t threads = 64;
    // hardware_concurrency may answer 0 when it cannot tell; the result is then 2, while 8 cores
    // give 8.
    size_t connections = std::max(2u, std::thread::hardware_concurrency());
    Server::Limits limits;
    app.add_option("--listen", listen, "Address to listen on");
    app.add_option("--port", port, "Port to listen on; 0 takes a free one and prints it");
    app.add_option("--database", database, "PostgreSQL connection string (libpq conninfo)");
    app.add_option("--redis-host", redisHost, "Redis host");
    app.add_option("--redis-port", redisPort, "Redis port");
    app.add_option("--resources", resources, "Resource folders holding Tables/ of the rules")
        ->required();
    app.add_option("--migrations", migrations, "Folder of schema migrations to apply at start");
    app.add_option("--threads", threads, "Request threads: kept-alive clients served at once");
    app.add_option("--connections", connections, "Connections to PostgreSQL and to Redis");
    app.add_option("--max-body", limits.bodyBytes, "Largest request body in bytes");
    app.add_option("--max-actions", limits.actions, "Most actions one game may have");
    app.add_option("--player-rate", limits.perPlayerPerMinute, "Submissions a player a minute");
    app.add_option("--address-rate", limits.perAddressPerMinute, "Submissions an address a minute");
    app.add_option("--trusted-proxy", limits.trustedProxies,
                   "Address of a load balancer whose X-Forwarded-For is believed (repeatable)");
    // Returns from main on a bad option, and also after --help.
    CLI11_PARSE(app, argc, argv);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before this function starts any thread, because new threads inherit the mask. A
    // thread that left these signals open could take one, and its default action would end the
    // process at once instead of letting the stopper thread close the server.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        std::map<std::string, Model::Ruleset> rulesets;
        std::vector<std::filesystem::path> roots(resources.begin(), resources.end());
        // The tables are read once; the ruleset of each kind is derived from this one and stored
        // under the name that kind has.
        const Model::Ruleset classic = Model::RulesetFiles::Load(roots);
        for (int32_t k = 0; k < Model::RulesetKindCount; ++k) {
            const auto kind = static_cast<Model::RulesetKind>(k);
            rulesets.emplace(Model::RulesetName::Of(kind),
                             Model::HardRules::ForKind(classic, kind));
        }
        // The service keeps references to the store and the ranks, so both are declared before it
        // and destroyed after it.
        Server::Store store(database, connections);
        // Runs before the ranks are built and before the port is open, so a failed migration ends
        // the start with no request served.
        if (!migrations.empty()) store.Migrate(migrations);
        Server::Ranks ranks(redisHost, redisPort, connections, store);
        const Server::Service service(std::move(rulesets), store, ranks, limits);

        httplib::Server http;
        // The server owns the pool this returns and deletes it.
        http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        // The same limit Parse applies, so httplib can turn a large body away before a handler
        // sees it; the error handler below gives that 413 the code Parse uses.
        http.set_payload_max_length(limits.bodyBytes);
        http.set_keep_alive_max_count(1000);
        // Answers are small: sent at once rather than held for a delayed acknowledgement.
        http.set_tcp_nodelay(true);
        // A client that stalls for five seconds in the middle of a request gives its thread back.
        http.set_read_timeout(5, 0);
        http.set_write_timeout(5, 0);
        service.Route(http);
        // Answers that already have a body, such as a refusal with its own code, are kept. An
        // empty 404 becomes not_found, an empty 413 too_large, and other errors bad_request.
        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty()) return;
            const std::string code = res.status == 413 ? "too_large" : "bad_request";
            res.set_content("{\"error\":\"" + (res.status == 404 ? "not_found" : code) + "\"}",
                            "application/json");
        });
        // Both ways of binding end with a negative port on failure, so one test below covers them.
        if (port == 0)
            port = http.bind_to_any_port(listen);
        else if (!http.bind_to_port(listen, port))
            port = -1;
        if (port < 0) {
            std::fprintf(stderr, "fortydays-server: cannot listen on %s\n", listen.c_str());
            return 1;
        }
        std::printf("listening %s %d\n", listen.c_str(), port);
        // Output to a pipe is buffered, and a program waiting to read the chosen port would
        // otherwise not get the line.
        std::fflush(stdout);
        // Waits for one of the blocked signals, then stops the server, which lets
        // listen_after_bind return on the main thread.
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            http.stop();
        });
        http.listen_after_bind();
        // If listening ended without a signal, the stopper is still in sigwait and join would
        // hang; this wakes it. If it has already woken, the extra signal stays blocked and does
        // nothing.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fortydays-server: %s\n", e.what());
        return 1;
    }
}
