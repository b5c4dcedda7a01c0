#pragma once

#include "Failure.h"
#include "Store.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct redisContext;

namespace Server {

// The boards' ranks, served from Redis sorted sets (one key a board) with the players'
// names in a hash. Redis holds no data of its own: when it comes back empty, or a write to
// it was lost, the ranks are rebuilt from the record. Also counts the submissions of a
// minute for the rate limits.
class Ranks {
public:
    struct Row {
        int64_t rank = 0; // 1 is the best
        std::string player;
        std::string name;
        int32_t score = 0;
    };
    struct Standing {
        int64_t rank = 0;
        int32_t score = 0;
        int64_t of = 0;
    };

    Ranks(std::string host, int port, size_t connections, Store& store);
    ~Ranks();
    Ranks(const Ranks&) = delete;
    Ranks& operator=(const Ranks&) = delete;

    // After the record took the entry. `daily` entries count once; all-time ones keep the
    // best. A lost write marks the ranks for rebuilding.
    void Add(const std::string& board, const std::string& player, const std::string& name,
             int32_t score, bool daily);
    std::variant<std::vector<Row>, Failure> Top(const std::string& board, int64_t n);
    // Nothing when the player is not on the board.
    std::variant<std::optional<Standing>, Failure> Rank(const std::string& board,
                                                        const std::string& player);
    // Counts one more for each key this minute; false when a count passed its limit. When
    // Redis is away the limits let everything through: the record is what must not stop.
    bool Allow(const std::vector<std::pair<std::string, int64_t>>& keysAndLimits);

private:
    struct Lease;
    redisContext* Take();
    void Give(redisContext* c);
    // Rebuilds the ranks from the record when they are missing; false when they cannot be
    // served now.
    bool Ready(redisContext*& c);

    std::string host_;
    int port_;
    size_t size_;
    Store& store_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;
    std::atomic<bool> lost_{false};
};

} // namespace Server
