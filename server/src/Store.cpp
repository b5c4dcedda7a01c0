/*
 * Keeps the record through libpq. A call borrows a connection with a Lease, checks its status,
 * runs SQL through Exec, and gives the connection back when the Lease leaves scope. The idle list
 * and the open count are shared by the request threads under one mutex, which is held only for the
 * bookkeeping, not during queries. Migrate throws when a statement fails, while the request calls
 * turn that into a Failure.
 */
#include "Store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Server {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A null pointer in params is sent as SQL NULL, and parameters past the end of binary go as text.
// The values point into the caller's strings, so those must live until the call returns. Raw
// digests need the binary form: libpq ignores the length of a text parameter and would stop at a
// zero byte.
Result Exec(PGconn* c, const char* sql, std::initializer_list<const std::string*> params,
            std::initializer_list<bool> binary = {})
{
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    auto b = binary.begin();
    for (const std::string* p : params) {
        values.push_back(p ? p->data() : nullptr);
        lengths.push_back(p ? static_cast<int>(p->size()) : 0);
        formats.push_back(b != binary.end() && *b ? 1 : 0);
        if (b != binary.end()) ++b;
    }
    return Result(PQexecParams(c, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               lengths.data(), formats.data(), 0),
                  &PQclear);
}

// A null result counts as failed too: libpq gives it the status of a fatal error.
bool Ok(const Result& r)
{
    const auto status = PQresultStatus(r.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string ErrorOf(PGconn* c, const Result& r)
{
    const char* message = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(c);
    return message ? message : "unknown";
}

Failure Unavailable()
{
    return Failure{503, "store_unavailable", "the record is unavailable"};
}

} // namespace

// Gives the connection back on early returns and exceptions alike. A copy would give the same
// connection back twice.
struct Store::Lease {
    Store& store;
    PGconn* c;
    explicit Lease(Store& s) : store(s), c(s.Take()) {}
    ~Lease() { store.Give(c); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
};

// At least one connection, or Take would wait forever.
Store::Store(std::string conninfo, size_t connections)
    : conninfo_(std::move(conninfo)), size_(std::max<size_t>(1, connections))
{
}

Store::~Store()
{
    for (PGconn* c : idle_)
        PQfinish(c);
}

PGconn* Store::Take()
{
    std::unique_lock lock(mutex_);
    // With size_ 2, two callers open connections and a third waits here until Give puts one back.
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        PGconn* c = idle_.back();
        idle_.pop_back();
        // Resetting a dropped connection waits on the network, so the mutex is released first.
        lock.unlock();
        if (PQstatus(c) != CONNECTION_OK) PQreset(c);
        return c;
    }
    // Counted before the mutex is released, so threads connecting at the same time cannot pass
    // size_. A connection that fails to open stays counted: it goes to the idle list like the
    // others, and the next Take resets it.
    ++open_;
    lock.unlock();
    return PQconnectdb(conninfo_.c_str());
}

void Store::Give(PGconn* c)
{
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(c);
    }
    returned_.notify_one();
}

void Store::Migrate(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".sql") files.push_back(entry.path());
    // Directory order is unspecified. Names compare as text, so 10.sql would run before 9.sql, but
    // 09.sql before 10.sql.
    std::sort(files.begin(), files.end());
    const Lease lease(*this);
    if (PQstatus(lease.c) != CONNECTION_OK)
        throw std::runtime_error("cannot reach PostgreSQL: " +
                                 std::string(PQerrorMessage(lease.c)));
    const auto run = [&](const char* sql, std::initializer_list<const std::string*> params) {
        Result r = Exec(lease.c, sql, params);
        if (!Ok(r)) throw std::runtime_error("migration failed: " + ErrorOf(lease.c, r));
        return r;
    };
    run("CREATE TABLE IF NOT EXISTS schema_migrations (version text PRIMARY KEY, "
        "applied timestamptz NOT NULL DEFAULT now())",
        {});
    for (const auto& file : files) {
        const std::string version = file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string sql = text.str();
        run("BEGIN", {});
        try {
            // Held until the transaction ends. A second server waits here, and its check below
            // then sees the row the first one committed and skips the file.
            run("SELECT pg_advisory_xact_lock(4040)", {});
            if (PQntuples(
                    run("SELECT 1 FROM schema_migrations WHERE version = $1", {&version}).get()) ==
                0) {
                // A migration is the repo's own file, several statements; it takes no input.
                Result r(PQexec(lease.c, sql.c_str()), &PQclear);
                if (!Ok(r)) throw std::runtime_error(version + ": " + ErrorOf(lease.c, r));
                // Same transaction as the migration, so the two are committed or undone together.
                run("INSERT INTO schema_migrations (version) VALUES ($1)", {&version});
            }
            run("COMMIT", {});
        } catch (...) {
            // The outcome is dropped so that the first error is the one passed on.
            Result(PQexec(lease.c, "ROLLBACK"), &PQclear);
            throw;
        }
    }
}

std::variant<int64_t, Failure> Store::Submit(const Game& g)
{
    const Lease lease(*this);
    if (PQstatus(lease.c) != CONNECTION_OK) return Unavailable();
    const std::string seed = std::to_string(g.seed), score = std::to_string(g.score),
                      days = std::to_string(g.days);
    const std::string* date = g.date ? &*g.date : nullptr;
    const std::string* daily = g.dailyBoard ? &*g.dailyBoard : nullptr;
    Result r =
        Exec(lease.c, "SELECT submit_game($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
             {&g.player, &g.tokenSha256, &g.name, &g.ruleset, &seed, date, &score, &days,
              &g.actionsJson, &g.replaySha256, &g.address, daily, &g.allBoard},
             {false, true, false, false, false, false, false, false, false, true});
    if (Ok(r)) return static_cast<int64_t>(std::stoll(PQgetvalue(r.get(), 0, 0)));
    // The SQLSTATE raised by the database picks the refusal; another code, or no result at all, is
    // answered as 503.
    const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    if (code == "FD001") return Failure{403, "wrong_token", "the token is not this player's"};
    if (code == "FD002") return Failure{409, "duplicate", "this game was submitted before"};
    if (code == "FD003")
        return Failure{409, "already_entered", "the player already has an entry on this board"};
    return Unavailable();
}

namespace {

// Columns are read by position, so both queries that end here must select board, player, name and
// score in this order.
std::vector<Store::Entry> EntriesFrom(const Result& r)
{
    std::vector<Store::Entry> entries(static_cast<size_t>(PQntuples(r.get())));
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        auto& e = entries[static_cast<size_t>(i)];
        e.board = PQgetvalue(r.get(), i, 0);
        e.player = PQgetvalue(r.get(), i, 1);
        e.name = PQgetvalue(r.get(), i, 2);
        e.score = std::stoi(PQgetvalue(r.get(), i, 3));
    }
    return entries;
}

} // namespace

// The digest is the raw 32 bytes, hence binary. No matching row gives an empty list, not a
// Failure.
std::variant<std::vector<Store::Entry>, Failure> Store::EntriesOf(const std::string& replaySha256)
{
    const Lease lease(*this);
    if (PQstatus(lease.c) != CONNECTION_OK) return Unavailable();
    Result r = Exec(lease.c,
                    "SELECT e.board, e.player_id, p.name, e.score FROM entries e "
                    "JOIN players p ON p.id = e.player_id "
                    "JOIN submissions s ON s.id = e.submission_id WHERE s.replay_sha256 = $1",
                    {&replaySha256}, {true});
    if (!Ok(r)) return Unavailable();
    return EntriesFrom(r);
}

std::variant<std::vector<Store::Entry>, Failure> Store::Entries()
{
    const Lease lease(*this);
    if (PQstatus(lease.c) != CONNECTION_OK) return Unavailable();
    Result r = Exec(lease.c,
                    "SELECT e.board, e.player_id, p.name, e.score FROM entries e "
                    "JOIN players p ON p.id = e.player_id",
                    {});
    if (!Ok(r)) return Unavailable();
    return EntriesFrom(r);
}

} // namespace Server
