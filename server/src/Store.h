#pragma once

#include "Failure.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct pg_conn;

namespace Server {

// The record, in PostgreSQL: players, accepted games and the boards' entries. Every query
// is parameterised; a small pool of connections serves the request threads.
class Store {
public:
    struct Entry {
        std::string board;
        std::string player;
        std::string name;
        int32_t score = 0;
    };
    struct Game {
        std::string player;
        std::string tokenSha256;
        std::string name;
        std::string ruleset;
        int64_t seed = 0;
        std::optional<std::string> date;
        int32_t score = 0;
        int32_t days = 0;
        std::string actionsJson;
        std::string replaySha256;
        std::string address;
        std::optional<std::string> dailyBoard;
        std::string allBoard;
    };

    // `conninfo` as libpq takes it; `connections` are opened lazily.
    Store(std::string conninfo, size_t connections);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Applies the migrations of `folder` not yet applied, in name order, each in its own
    // transaction, under a lock so that servers starting together apply each once.
    void Migrate(const std::filesystem::path& folder);
    // The submission's id; a Failure (403, 409, 503) when nothing was stored.
    std::variant<int64_t, Failure> Submit(const Game& game);
    // Every entry of every board, as the ranks are rebuilt from them.
    std::variant<std::vector<Entry>, Failure> Entries();
    // The entries the stored game with this replay digest holds now (none once better games
    // took its places): what its ranks must show.
    std::variant<std::vector<Entry>, Failure> EntriesOf(const std::string& replaySha256);

private:
    struct Lease;
    pg_conn* Take();
    void Give(pg_conn* connection);

    std::string conninfo_;
    size_t size_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<pg_conn*> idle_;
    size_t open_ = 0;
};

} // namespace Server
