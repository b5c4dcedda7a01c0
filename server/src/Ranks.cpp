/*
 * Keeps the score boards in Redis and answers from them, with the Store as the source they are
 * rebuilt from. Public calls borrow a connection through a Lease; Top and Rank first pass Ready,
 * which fills the sorted sets when the built marker is absent. Add only writes, and a failed write
 * raises lost_, which makes the next Ready drop the marker and rebuild. Idle connections are
 * shared under mutex_.
 */
#include "Ranks.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace Server {

namespace {

using Reply = std::unique_ptr<redisReply, decltype(&freeReplyObject)>;

// Set once the ranks hold every entry of the record; Redis losing its data loses it too.
constexpr const char* BuiltKey = "fd:ranks-built";
constexpr const char* RebuildLockKey = "fd:ranks-rebuilding";
constexpr const char* NamesKey = "fd:names";

std::string BoardKey(const std::string& board)
{
    return "fd:board:" + board;
}

// Sends one command with explicit lengths, so arguments may hold spaces or zero bytes. A missing
// or broken connection gives a null reply, which Good refuses, so callers need no check of their
// own.
Reply Command(redisContext* c, std::initializer_list<std::string> args)
{
    if (!c || c->err) return Reply(nullptr, &freeReplyObject);
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    return Reply(static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(argv.size()),
                                                           argv.data(), lengths.data())),
                 &freeReplyObject);
}

// A nil reply counts as good: it means a missing key or member, not a failure.
bool Good(const Reply& r)
{
    return r && r->type != REDIS_REPLY_ERROR;
}

Failure Unavailable()
{
    return Failure{503, "ranks_unavailable", "the ranks are unavailable"};
}

} // namespace

// Borrows a connection for one scope and gives it back on early returns too. c may be null or in
// error; Command and Give both cope with that.
struct Ranks::Lease {
    Ranks& ranks;
    redisContext* c;
    explicit Lease(Ranks& r) : ranks(r), c(r.Take()) {}
    ~Lease() { ranks.Give(c); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
};

Ranks::Ranks(std::string host, int port, size_t connections, Store& store)
    : host_(std::move(host)), port_(port), size_(connections), store_(store)
{
}

Ranks::~Ranks()
{
    for (redisContext* c : idle_)
        redisFree(c);
}

redisContext* Ranks::Take()
{
    {
        const std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            redisContext* c = idle_.back();
            idle_.pop_back();
            return c;
        }
    }
    // The lock is released before connecting, so a slow Redis does not hold up other callers at
    // the mutex. size_ caps the idle connections kept, not those in use.
    const timeval timeout{1, 0};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
    if (c && !c->err) redisSetTimeout(c, timeout);
    return c;
}

void Ranks::Give(redisContext* c)
{
    if (!c) return;
    // A broken connection is not kept: the next request opens a new one.
    if (c->err) {
        redisFree(c);
        return;
    }
    const std::lock_guard lock(mutex_);
    if (idle_.size() < size_)
        idle_.push_back(c);
    else
        redisFree(c);
}

bool Ranks::Ready(redisContext*& c)
{
    // The exchange lets one thread claim the lost write; if the marker cannot be deleted the flag
    // is raised again, so the rebuild is not forgotten.
    if (lost_.exchange(false)) {
        if (!Good(Command(c, {"DEL", BuiltKey}))) {
            lost_ = true;
            return false;
        }
    }
    // 100 tries 50 ms apart wait about 5 seconds for a rebuild running elsewhere.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Reply built = Command(c, {"EXISTS", BuiltKey});
        if (!Good(built)) return false;
        if (built->integer == 1) return true;
        // NX answers OK to one taker and nil to the rest, so a status reply means this call
        // rebuilds. The lock expires after 60 seconds, so a holder that dies does not block later
        // rebuilds.
        const Reply lock = Command(c, {"SET", RebuildLockKey, "1", "NX", "EX", "60"});
        if (!Good(lock)) return false;
        if (lock->type == REDIS_REPLY_STATUS) {
            auto entries = store_.Entries();
            if (std::holds_alternative<Failure>(entries)) {
                Command(c, {"DEL", RebuildLockKey});
                return false;
            }
            // Pipelined: one round trip per batch rather than per entry.
            size_t pending = 0;
            bool ok = true;
            // Takes one reply for each queued command. Any left on the connection would be read as
            // the answer to a later command.
            const auto drain = [&] {
                for (; pending > 0; --pending) {
                    void* reply = nullptr;
                    if (redisGetReply(c, &reply) != REDIS_OK) ok = false;
                    freeReplyObject(reply);
                }
            };
            for (const auto& e : std::get<std::vector<Store::Entry>>(entries)) {
                // GT adds a new player and otherwise only raises the score, so the order of the
                // entries does not matter and boards that still exist are not lowered.
                const std::string key = BoardKey(e.board), score = std::to_string(e.score);
                redisAppendCommand(c, "ZADD %b GT %b %b", key.data(), key.size(), score.data(),
                                   score.size(), e.player.data(), e.player.size());
                redisAppendCommand(c, "HSET %s %b %b", NamesKey, e.player.data(), e.player.size(),
                                   e.name.data(), e.name.size());
                pending += 2;
                if (pending >= 1000) drain();
            }
            drain();
            // The marker goes in last, and only if the replies could be read; without it the next
            // request rebuilds again.
            ok = ok && Good(Command(c, {"SET", BuiltKey, "1"}));
            Command(c, {"DEL", RebuildLockKey});
            return ok;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void Ranks::Add(const std::string& board, const std::string& player, const std::string& name,
                int32_t score, bool daily)
{
    const Lease lease(*this);
    // NX keeps a player's first daily score, GT the highest all-time one: after 500 then 300,
    // all-time stays 500. The name is overwritten in both cases.
    const bool ok = Good(Command(lease.c, {"ZADD", BoardKey(board), daily ? "NX" : "GT",
                                           std::to_string(score), player})) &&
                    Good(Command(lease.c, {"HSET", NamesKey, player, name}));
    if (!ok) lost_ = true;
}

std::variant<std::vector<Ranks::Row>, Failure> Ranks::Top(const std::string& board, int64_t n)
{
    Lease lease(*this);
    if (!Ready(lease.c)) return Unavailable();
    // The end index is inclusive: n = 10 asks for 0 to 9.
    const Reply range = Command(
        lease.c, {"ZRANGE", BoardKey(board), "0", std::to_string(n - 1), "REV", "WITHSCORES"});
    if (!Good(range) || range->type != REDIS_REPLY_ARRAY) return Unavailable();
    std::vector<Row> rows;
    for (size_t i = 0; i + 1 < range->elements; i += 2) {
        Row row;
        // Players and scores alternate, so i = 4 starts the third pair and gets rank 3.
        row.rank = static_cast<int64_t>(i / 2 + 1);
        row.player = range->element[i]->str;
        row.score = std::stoi(range->element[i + 1]->str);
        rows.push_back(std::move(row));
    }
    for (auto& row : rows) {
        const Reply name = Command(lease.c, {"HGET", NamesKey, row.player});
        if (!Good(name)) return Unavailable();
        if (name->type == REDIS_REPLY_STRING) row.name = name->str;
    }
    return rows;
}

std::variant<std::optional<Ranks::Standing>, Failure> Ranks::Rank(const std::string& board,
                                                                  const std::string& player)
{
    Lease lease(*this);
    if (!Ready(lease.c)) return Unavailable();
    const std::string key = BoardKey(board);
    const Reply rank = Command(lease.c, {"ZREVRANK", key, player});
    const Reply score = Command(lease.c, {"ZSCORE", key, player});
    const Reply count = Command(lease.c, {"ZCARD", key});
    if (!Good(rank) || !Good(score) || !Good(count)) return Unavailable();
    // ZREVRANK answers nil for a player who is not on the board; otherwise it counts from 0, hence
    // the + 1 below.
    if (rank->type != REDIS_REPLY_INTEGER) return std::optional<Standing>{};
    return std::optional<Standing>{
        Standing{rank->integer + 1, static_cast<int32_t>(std::stoll(score->str)), count->integer}};
}

bool Ranks::Allow(const std::vector<std::pair<std::string, int64_t>>& keysAndLimits)
{
    const Lease lease(*this);
    const int64_t minute = static_cast<int64_t>(std::time(nullptr)) / 60;
    bool allowed = true;
    for (const auto& [key, limit] : keysAndLimits) {
        // The minute in the key starts a fresh count each minute, and the 120-second expiry
        // outlasts it. A limit of 30 passes the 30th call and refuses the 31st.
        const std::string counter = "fd:rate:" + key + ":" + std::to_string(minute);
        const Reply count = Command(lease.c, {"INCR", counter});
        if (!Good(count)) return true;
        if (count->integer == 1) Command(lease.c, {"EXPIRE", counter, "120"});
        if (count->integer > limit) allowed = false;
    }
    return allowed;
}

} // namespace Server
