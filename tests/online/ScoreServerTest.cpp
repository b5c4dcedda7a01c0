// The client's side of the score server's API, checked against the server's own reading
// of it: a body the game makes must be one the server parses and whose replay it accepts.
#include "System/OnlineSystem/ScoreServer.h"
#include "System/OnlineSystem/OnlineSystem.h"

#include "GameMaker.h"
#include "Submission.h"
#include "Verifier.h"

#include "Model/DailySeed.h"
#include "Model/HardRules.h"
#include "Model/Replayer.h"
#include "Model/Rules.h"
#include "Model/RulesetFiles.h"

#include <gtest/gtest.h>

namespace {

// Plays games to their end, turns them into request bodies with the client's builders and hands
// those to the server's own parser and verifier, so the two sides must agree on fields, seeds and
// score. The standard rules are loaded once and shared; the hard ones are derived from them where
// needed. The later tests need no game: they feed fixed strings and status codes to the URL
// builders, the answer readers, the retry rule and the name check. Requests are built and compared
// here, not sent.
const Model::Ruleset& Classic()
{
    static const Model::Ruleset rules =
        Model::RulesetFiles::Load({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    return rules;
}

// A game played to its end by the server tests' trader, as the screens leave it.
Model::Game Finished(const Model::Ruleset& rules, int64_t seed)
{
    // GameMaker gives a replay, not a game, so it is played again to reach the final state
    // SubmitBody takes. Both calls need the same rules.
    const Model::Replay replay = GameMaker::Play(rules, seed);
    return Model::Replayer::Play(rules, replay).game;
}

TEST(ScoreServer, TheBodyOfAFinishedGameIsOneTheServerVerifies)
{
    const Model::Ruleset hard = Model::HardRules::Make(Classic());
    // Pointers, so that comparing with &hard below tells which ruleset name to expect.
    for (const Model::Ruleset* rules : {&Classic(), &hard}) {
        const Model::Game game = Finished(*rules, 4242);
        // Checked first, so that a game left unfinished fails here and not as a refusal by the
        // verifier.
        ASSERT_TRUE(Model::Rules::Ended(game));
        const std::string body =
            ScoreServer::SubmitBody(game, "老王", "p0123456789", "0123456789abcdef", "");
        const auto parsed = Server::Submission::Parse(body, Server::Limits{});
        ASSERT_TRUE(std::holds_alternative<Server::Submission>(parsed)) << body;
        const auto& s = std::get<Server::Submission>(parsed);
        EXPECT_EQ(s.ruleset, rules == &hard ? "hard" : "standard");
        EXPECT_EQ(s.name, "老王");
        // The empty date passed to SubmitBody must arrive as no date at all, not as an empty one.
        EXPECT_FALSE(s.date.has_value());
        const auto verified = Server::Verifier::Check(*rules, s);
        // The message is evaluated only on failure; std::get<Server::Failure> on a verified result
        // would throw.
        ASSERT_TRUE(std::holds_alternative<Server::Verifier::Verified>(verified))
            << std::get<Server::Failure>(verified).code;
        EXPECT_EQ(std::get<Server::Verifier::Verified>(verified).score, Model::Rules::Score(game));
    }
}

TEST(ScoreServer, ADailyEntryCarriesItsDateAndTheDaysSeed)
{
    const std::string date = "2027-01-02";
    // The client starts from the enum and the server from the name "standard"; a daily game counts
    // only if both reach one seed.
    const int64_t seed = OnlineSystem::DailySeed(Model::RulesetKind::CLASSIC, date);
    EXPECT_EQ(seed, Model::DailySeed::Of(date, "standard")) << "the server's seed of the day";
    const Model::Game game = Finished(Classic(), seed);
    const auto parsed = Server::Submission::Parse(
        ScoreServer::SubmitBody(game, "x", "p0123456789", "0123456789abcdef", date), {});
    ASSERT_TRUE(std::holds_alternative<Server::Submission>(parsed));
    // Comparing the optional with a string also fails when it is empty, so this proves the date is
    // present.
    EXPECT_EQ(std::get<Server::Submission>(parsed).date, date);
    EXPECT_EQ(std::get<Server::Submission>(parsed).seed, seed);
    EXPECT_EQ(ScoreServer::DailyBoard(Model::RulesetKind::HARD, date), "daily:hard:2027-01-02");
    EXPECT_EQ(ScoreServer::AllBoard(Model::RulesetKind::CLASSIC), "all:standard");
}

TEST(ScoreServer, RequestsEscapeWhatTheyCarryInTheAddress)
{
    const auto top = ScoreServer::Top("http://h:1", "daily:standard:2027-01-02", 20);
    EXPECT_EQ(top.url, "http://h:1/v1/top?board=daily%3Astandard%3A2027-01-02&n=20");
    const auto rank = ScoreServer::Rank("http://h:1", "all:hard", "p1&n=5");
    // Left raw, this player id would end at "p1" and add a second parameter n=5; escaped, it stays
    // one value.
    EXPECT_EQ(rank.url, "http://h:1/v1/rank?board=all%3Ahard&player=p1%26n%3D5");
    EXPECT_EQ(ScoreServer::Submit("http://h:1", "{}").method, engine::HttpRequest::Method::POST);
}

TEST(ScoreServer, AnswersAreReadOnlyWhenWhole)
{
    const auto top = ScoreServer::ReadTop(
        R"({"board":"all:standard","top":[{"rank":1,"player":"p1","name":"甲","score":900},)"
        R"({"rank":2,"player":"p2","name":"乙","score":-5}]})");
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 2u);
    EXPECT_EQ((*top)[1].Name, "乙");
    EXPECT_EQ((*top)[1].Score, -5);
    EXPECT_EQ((*top)[0].Player, "p1");
    // One bad row refuses the whole answer. The cases are an empty body, a root that is an array,
    // a "top" that is a number, a row with a numeric name, one without a score, and a row that is
    // no object.
    for (const char* bad :
         {"", "[]", "{\"top\":3}", "{\"top\":[{\"rank\":1,\"name\":2,\"score\":1}]}",
          "{\"top\":[{\"rank\":1,\"name\":\"a\"}]}", "{\"top\":[1]}"})
        EXPECT_FALSE(ScoreServer::ReadTop(bad)) << bad;
    const auto rank = ScoreServer::ReadRank(R"({"rank":3,"of":10,"score":77})");
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->rank, 3);
    EXPECT_EQ(rank->of, 10);
    // A number in quotes is refused, not converted.
    EXPECT_FALSE(ScoreServer::ReadRank(R"({"rank":"3","of":10,"score":77})"));
    EXPECT_EQ(ScoreServer::ErrorCode(R"({"error":"duplicate","message":"m"})"), "duplicate");
    EXPECT_EQ(ScoreServer::ErrorCode("<html>"), "");
}

// What is tried again and what is given up: a refusal of the game itself never comes
// right by sending it again, a server that is away or busy may.
TEST(ScoreServer, OnlyAnswersThatMayChangeAreRetried)
{
    // 0 is no HTTP status, yet it is retried like the 5xx ones. Of the 4xx codes listed only 429
    // is.
    const struct {
        int status;
        bool retry;
    } cases[] = {{0, true},    {429, true},  {500, true},  {502, true},  {503, true}, {201, false},
                 {400, false}, {403, false}, {409, false}, {413, false}, {422, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ScoreServer::Retry(c.status), c.retry) << c.status;
}

TEST(OnlineSystem, NamesAreCheckedAsTheNameFieldTakesThem)
{
    // The limit counts characters, not bytes: ten Chinese characters take 30 bytes and pass,
    // eleven digits take 11 and fail. The C1 control and the line separator are valid UTF-8 with
    // no byte below 0x20, so a check of single bytes for ASCII controls would miss them.
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"林妹妹", true},
        {"0123456789", true},
        {"01234567890", false}, // one more than the field holds
        {"一二三四五六七八九十", true},
        {"", false},
        {"a\nb", false},
        {"a\x1b[2Jb", false},
        {"a\xc2\x85", false},     // a C1 control
        {"a\xe2\x80\xa8", false}, // the line separator
        {"\xff\xfe", false},      // not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnlineSystem::NameAllowed(c.name), c.allowed) << c.name;
}

} // namespace
