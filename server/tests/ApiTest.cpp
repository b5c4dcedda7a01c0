// Against a running server, PostgreSQL and Redis (with_services.sh starts them).
#include "GameMaker.h"
#include "Model/DailySeed.h"
#include "Model/Replayer.h"
#include "Model/Rules.h"
#include "Model/RulesetFiles.h"
#include "Service.h"
#include "ServiceCall.h"

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

using nlohmann::json;

using ServiceCall::Answer;
using ServiceCall::Env;
using ServiceCall::Rules;

// A read waits at most 20 seconds; the connect timeout is left at the library's own. When nothing
// answers, the status is 0, so a comparison with an expected HTTP status fails instead of
// throwing.
Answer Call(const std::string& url, const std::string& method, const std::string& path,
            const std::string& body = {})
{
    return ServiceCall::Call(url, method, path, body, 20);
}

Answer Post(const std::string& body)
{
    return Call(Env("FD_SERVER_URL"), "POST", "/v1/submit", body);
}
Answer Get(const std::string& path)
{
    return Call(Env("FD_SERVER_URL"), "GET", path);
}

// The date is the UTC one, since the division by 86400 drops the time of day. Keep the result
// where one date must hold throughout: a second call after UTC midnight gives the next day.
std::string Today()
{
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return Server::Service::DateOf(now / 86400);
}

// Each test's players and games are its own: the record is shared by the whole run.
std::string Id(const std::string& test, int n)
{
    return test + "-player-" + std::to_string(n);
}
// The same n gives the same token, which is how a test returns as a player it made before; another
// n stands for a stranger. Token(1) ends in 7919, Token(2) in 15838.
std::string Token(int n)
{
    return "secret-token-of-" + std::to_string(n * 7919);
}

class Api : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so without a server these tests
        // are skipped, not failed.
        if (Env("FD_SERVER_URL").empty()) GTEST_SKIP() << "run by with_services.sh";
    }
};

TEST_F(Api, AcceptsARealGameAndRanksItOnTheAllTimeBoard)
{
    const auto replay = GameMaker::Play(Rules(), 1001);
    const auto accepted = Post(GameMaker::Body(replay, Id("accept", 1), Token(1), "小李"));
    ASSERT_EQ(accepted.status, 201) << accepted.body.dump();
    const auto rank = Get("/v1/rank?board=all:standard&player=" + Id("accept", 1));
    ASSERT_EQ(rank.status, 200) << rank.body.dump();
    EXPECT_EQ(rank.body["score"], replay.Score);
    const auto top = Get("/v1/top?board=all:standard&n=100");
    ASSERT_EQ(top.status, 200);
    bool found = false;
    // The row is found by player id and only then is its name compared, so the non-ASCII name must
    // come back from the server unchanged.
    for (const auto& row : top.body["top"])
        if (row["player"] == Id("accept", 1)) found = row["name"] == "小李";
    EXPECT_TRUE(found) << top.body.dump();
}

// Each case is one valid submission with one thing wrong, so the answer can be put down to that
// edit. The closing post sends the unedited game with Token(2): had a refused body registered the
// player under Token(1) it would get 403, and had one stored the game, 409.
TEST_F(Api, RefusesBadInputAndStoresNothingOfIt)
{
    const auto replay = GameMaker::Play(Rules(), 2002);
    const std::string player = Id("bad", 1);
    json good = json::parse(GameMaker::Body(replay, player, Token(1), "bad"));
    // Edits a copy, so `good` stays valid for the next case.
    const auto with = [&](auto edit) {
        json body = good;
        edit(body);
        return body.dump();
    };
    // Two days ahead, so the date is still in the future if midnight passes before the case is
    // posted.
    const std::string tomorrow = Server::Service::DateOf(*Model::DailySeed::DayNumber(Today()) + 2);
    const struct {
        const char* what;
        std::string body;
        int status;
        const char* code;
    } cases[] = {
        {"malformed", "{\"ruleset\": \"standard\", \"seed\"", 400, "malformed"},
        {"truncated", good.dump().substr(0, good.dump().size() - 9), 400, "malformed"},
        {"forged score", with([](json& b) { b["score"] = b["score"].get<int>() + 100; }), 422,
         "score_mismatch"},
        {"edited actions", with([](json& b) { b["actions"].erase(b["actions"].size() - 1); }), 422,
         "not_ended"},
        // One sale a unit smaller, the claimed score kept: the replay no longer reaches it
        // (or cannot make the sale), so the code depends on the game.
        {"one action changed", with([](json& b) {
             // Only the first sale is edited, 40 units becoming 39 for example. The game of this
             // seed must hold a sale, or the body would go out unchanged and be accepted.
             for (auto& a : b["actions"])
                 if (a["kind"] == static_cast<int>(Model::ActionKind::SELL)) {
                     a["units"] = a["units"].get<int>() - 1;
                     break;
                 }
         }),
         422, ""},
        {"unknown ruleset", with([](json& b) { b["ruleset"] = "harder"; }), 400, "unknown_ruleset"},
        {"future date", with([&](json& b) { b["date"] = tomorrow; }), 400, "future_date"},
        {"closed date", with([](json& b) { b["date"] = "2020-01-01"; }), 400, "closed_date"},
        {"not the day's seed", with([&](json& b) { b["date"] = Today(); }), 422, "wrong_seed"},
        {"name with a control", with([](json& b) { b["name"] = "a\u0007"; }), 400, "bad_name"},
        {"too many actions", with([](json& b) {
             // Each addition is about 11 bytes of JSON, some 55 KB in all. That is far below the
             // 300 KB of the next case, so the number of actions is what gets this one refused.
             for (int i = 0; i < 5000; ++i)
                 b["actions"].push_back({{"kind", 7}});
         }),
         413, "too_many_actions"},
        {"too large", with([](json& b) { b["pad"] = std::string(300 * 1024, 'x'); }), 413, ""},
    };
    for (const auto& c : cases) {
        const auto answer = Post(c.body);
        EXPECT_EQ(answer.status, c.status) << c.what << " " << answer.body.dump();
        // An empty code means only the status is checked. It also avoids value(), which throws
        // when the body is not a JSON object.
        if (*c.code) {
            EXPECT_EQ(answer.body.value("error", ""), c.code) << c.what;
        }
    }
    // None of it made the player or an entry.
    EXPECT_EQ(Get("/v1/rank?board=all:standard&player=" + player).status, 404);
    // The same player may still be made with a token of its choice.
    EXPECT_EQ(Post(GameMaker::Body(replay, player, Token(2), "bad")).status, 201);
}

TEST_F(Api, AWrongTokenAndAnotherPlayersGameAreRefused)
{
    const auto first = GameMaker::Play(Rules(), 3003), second = GameMaker::Play(Rules(), 3004);
    ASSERT_EQ(Post(GameMaker::Body(first, Id("token", 1), Token(1), "one")).status, 201);
    const auto wrong = Post(GameMaker::Body(second, Id("token", 1), Token(2), "one"));
    EXPECT_EQ(wrong.status, 403);
    EXPECT_EQ(wrong.body.value("error", ""), "wrong_token");
    // Someone else's accepted game, sent as one's own.
    const auto copied = Post(GameMaker::Body(first, Id("token", 2), Token(3), "two"));
    // The copy differs from the accepted body only in player, token and name, so a duplicate is
    // recognised by the game and not by who sends it.
    EXPECT_EQ(copied.status, 409);
    EXPECT_EQ(copied.body.value("error", ""), "duplicate");
    EXPECT_EQ(Get("/v1/rank?board=all:standard&player=" + Id("token", 2)).status, 404);
    // The refused game was not stored: its owner's token still takes it.
    EXPECT_EQ(Post(GameMaker::Body(second, Id("token", 1), Token(1), "one")).status, 201);
}

TEST_F(Api, TheDailyBoardCountsOneEntryAPlayerPlayedFromTheDaysSeed)
{
    const std::string today = Today();
    const auto day = Get("/v1/daily?date=" + today + "&ruleset=standard");
    ASSERT_EQ(day.status, 200);
    const int64_t seed = Model::DailySeed::Of(today, "standard");
    EXPECT_EQ(day.body["seed"], seed);
    EXPECT_EQ(Get("/v1/daily?ruleset=nope").status, 400);

    // Two players' games of the day: the same seed, different play.
    auto a = GameMaker::Play(Rules(), seed);
    auto b = a;
    // Copying the replay copied only the pointer to its actions. Without a list of its own, the
    // insertion below would change a's game as well.
    b.Actions = std::make_shared<Model::ActionList>(*a.Actions);
    b.Actions->insert(b.Actions->begin(), Model::Action::Of(Model::ActionKind::CAFE));
    // The altered game is replayed locally because the extra action can change all that follows.
    // Every action must still be allowed and the game must still end, and the score is taken
    // afresh: a's old score could be refused as a mismatch.
    const auto replayed = Model::Replayer::Play(Rules(), b);
    ASSERT_FALSE(replayed.refusedAt);
    b.Score = Model::Rules::Score(replayed.game);
    ASSERT_TRUE(replayed.game.Over);

    const std::string board = "daily:standard:" + today;
    ASSERT_EQ(Post(GameMaker::Body(a, Id("daily", 1), Token(1), "甲", today)).status, 201);
    // b is a new game, so this refusal comes from the player's earlier entry for the day and not
    // from the duplicate check. Player 2 then enters the same b, which shows that the refused post
    // did not store it.
    const auto again = Post(GameMaker::Body(b, Id("daily", 1), Token(1), "甲", today));
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body.value("error", ""), "already_entered");
    ASSERT_EQ(Post(GameMaker::Body(b, Id("daily", 2), Token(2), "乙", today)).status, 201);
    const auto first = Get("/v1/rank?board=" + board + "&player=" + Id("daily", 1));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["score"], a.Score);
    EXPECT_EQ(Get("/v1/rank?board=" + board + "&player=" + Id("daily", 2)).body["score"], b.Score);
    // In order: a day that does not exist, an unknown ruleset, a missing ruleset and an unknown
    // kind of board.
    for (const std::string& bad : std::vector<std::string>{
             "daily:standard:2027-02-30", "daily:other:" + today, "all:", "weekly:standard"})
        EXPECT_EQ(Get("/v1/top?board=" + bad).status, 400) << bad;
    EXPECT_EQ(Get("/v1/top?board=" + board + "&n=0").status, 400);
    EXPECT_EQ(Get("/v1/top?board=" + board + "&n=1000").status, 400);
}

// The caller owns the context and must free it with redisFree. A failed connection gives either
// null or a context with err set, so callers check both.
redisContext* Redis()
{
    return redisConnect("127.0.0.1", std::stoi(Env("FD_REDIS_PORT")));
}

int64_t Minute()
{
    return std::chrono::duration_cast<std::chrono::minutes>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(Api, FloodsFromOneAddressAreHeldBack)
{
    // The strict server lets an address submit three times a minute. The counts are kept
    // in Redis for every server, so the other tests' submissions are cleared first; a
    // minute turning over mid-flood starts the count again, and the flood is sent again.
    int limited = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        redisContext* redis = Redis();
        ASSERT_TRUE(redis && !redis->err);
        redisReply* keys = static_cast<redisReply*>(redisCommand(redis, "KEYS fd:rate:a:*"));
        for (size_t i = 0; keys && i < keys->elements; ++i)
            freeReplyObject(redisCommand(redis, "DEL %s", keys->element[i]->str));
        freeReplyObject(keys);
        redisFree(redis);
        // Taken after the counts are cleared and compared again after the flood. With two requests
        // before the turn of the minute and three after, neither minute would pass the limit and
        // `limited` would be 0.
        const int64_t minute = Minute();
        limited = 0;
        for (int i = 0; i < 5; ++i) {
            // An empty object is no valid submission, yet it counts toward the limit: the first
            // three get some other status and the last two get 429.
            const auto answer = Call(Env("FD_STRICT_URL"), "POST", "/v1/submit", "{}");
            if (answer.status == 429) ++limited;
        }
        if (Minute() == minute) break;
    }
    EXPECT_EQ(limited, 2);
}

// The strict server trusts X-Forwarded-For from loopback, as from its load balancer: the
// limit then counts each client behind it, not the balancer.
TEST_F(Api, AnAddressForwardedByATrustedProxyIsTheOneCounted)
{
    const auto send = [](const char* client) {
        httplib::Client http(Env("FD_STRICT_URL"));
        const auto res =
            http.Post("/v1/submit", {{"X-Forwarded-For", client}}, "{}", "application/json");
        return res ? res->status : 0;
    };
    int limitedFirst = 0, limitedSecond = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int64_t minute = Minute();
        limitedFirst = limitedSecond = 0;
        for (int i = 0; i < 5; ++i)
            limitedFirst += send("198.51.100.7") == 429;
        // One request an attempt, so even three attempts within a minute stay at the limit of
        // three and do not pass it.
        limitedSecond += send("198.51.100.8") == 429;
        if (Minute() == minute) break;
    }
    // Another attempt in a new minute starts from what the last left: at least two over.
    EXPECT_GE(limitedFirst, 2);
    EXPECT_EQ(limitedSecond, 0) << "another client behind the same proxy has its own count";
}

TEST_F(Api, FloodsFromOnePlayerAreHeldBack)
{
    // 30 a minute for a player, counted before the replay; the games are forgeries, so
    // only the limit tells the answers apart.
    const auto replay = GameMaker::Play(Rules(), 5005);
    std::map<int, int> statuses;
    for (int i = 0; i < 35; ++i) {
        // Player and token stay the same in all 35 bodies because the player's counter is keyed by
        // both; a new token would start another count.
        json body = json::parse(GameMaker::Body(replay, Id("flood", 1), Token(1), "flood"));
        body["score"] = -1 - i;
        ++statuses[Post(body.dump()).status];
    }
    EXPECT_EQ(statuses[422], 30);
    EXPECT_EQ(statuses[429], 5);
}

TEST_F(Api, RanksAreRebuiltFromTheRecordWhenRedisIsLost)
{
    // The first three games are stored before Redis is emptied, the last three while it is down.
    // The final check wants all six on the board.
    std::vector<Model::Replay> games;
    for (int i = 0; i < 6; ++i)
        games.push_back(GameMaker::Play(Rules(), 6000 + i));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Post(GameMaker::Body(games[i], Id("lost", i), Token(i), "L")).status, 201);

    // Redis emptied: the ranks come back from the record.
    redisContext* redis = Redis();
    ASSERT_TRUE(redis && !redis->err);
    freeReplyObject(redisCommand(redis, "FLUSHALL"));
    for (int i = 0; i < 3; ++i) {
        const auto rank = Get("/v1/rank?board=all:standard&player=" + Id("lost", i));
        ASSERT_EQ(rank.status, 200) << rank.body.dump();
        EXPECT_EQ(rank.body["score"], games[i].Score);
    }

    // Redis killed: submissions are still accepted into the record, reads say they cannot.
    freeReplyObject(redisCommand(redis, "SHUTDOWN NOSAVE"));
    // SHUTDOWN ends the connection, so the context can carry no more commands, but it still has to
    // be freed.
    redisFree(redis);
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(Post(GameMaker::Body(games[i], Id("lost", i), Token(i), "L")).status, 201);
    EXPECT_EQ(Get("/v1/top?board=all:standard").status, 503);

    ASSERT_EQ(std::system(Env("FD_REDIS_START").c_str()), 0);
    Answer top;
    // Allows about five seconds, 50 tries 100 ms apart, for Redis to start and the ranks to
    // return.
    for (int attempt = 0; attempt < 50 && top.status != 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        top = Get("/v1/top?board=all:standard&n=100");
    }
    ASSERT_EQ(top.status, 200);
    std::map<std::string, int> scores;
    // Starts at the maximum so that the first row passes; after it scores may repeat but not rise.
    int64_t last = INT64_MAX;
    for (const auto& row : top.body["top"]) {
        scores[row["player"]] = row["score"];
        EXPECT_LE(row["score"].get<int64_t>(), last);
        last = row["score"];
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(scores[Id("lost", i)], games[i].Score) << i;
}

} // namespace

namespace {

TEST_F(Api, NoAcknowledgedGameIsLostFromTheRanksWhenRedisDiesUnderLoad)
{
    constexpr int Clients = 5, GamesEach = 8;
    std::vector<Model::Replay> games;
    for (int i = 0; i < Clients * GamesEach; ++i)
        games.push_back(GameMaker::Play(Rules(), 7000 + i));
    // Sized before the threads start. Each thread writes only its own elements, and they are read
    // after the joins, so no lock is needed.
    std::vector<int> statuses(games.size());
    std::atomic<int> sent{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c)
        clients.emplace_back([&, c] {
            for (int k = 0; k < GamesEach; ++k) {
                // Gives each client a block of its own: client 2 with k = 3 sends game 19.
                const int i = c * GamesEach + k;
                statuses[static_cast<size_t>(i)] =
                    Post(GameMaker::Body(games[static_cast<size_t>(i)], Id("load", i), Token(i),
                                         "U"))
                        .status;
                ++sent;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    // Waits for 13 of the 40 answers, so Redis goes down with games already ranked and others
    // still to send.
    while (sent < Clients * GamesEach / 3)
        std::this_thread::yield();
    redisContext* redis = Redis();
    ASSERT_TRUE(redis && !redis->err);
    freeReplyObject(redisCommand(redis, "SHUTDOWN NOSAVE"));
    redisFree(redis);
    // Redis is started again only after every client has finished, so games sent after the
    // shutdown are accepted while it is down and their ranks must come from the record.
    for (auto& t : clients)
        t.join();
    ASSERT_EQ(std::system(Env("FD_REDIS_START").c_str()), 0);

    int acknowledged = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        // A game is acknowledged with 201 or refused with 503 (nothing stored); the record
        // stays up, so every one here is acknowledged.
        EXPECT_EQ(statuses[i], 201) << i;
        if (statuses[i] != 201) continue;
        ++acknowledged;
        Answer rank;
        // The ranks may still be on their way back, so each player gets up to 50 tries before a
        // missing one fails the test.
        for (int attempt = 0; attempt < 50 && rank.status != 200; ++attempt) {
            rank = Get("/v1/rank?board=all:standard&player=" + Id("load", static_cast<int>(i)));
            if (rank.status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_EQ(rank.status, 200) << i << " " << rank.body.dump();
        EXPECT_EQ(rank.body["score"], games[i].Score) << i;
    }
    EXPECT_GT(acknowledged, 0);
}

} // namespace
