/*
 * Tests the two stages a submitted game passes through on the server. Parsing turns a JSON body
 * into a Submission, or into a Failure with an HTTP status and a code; checking then replays the
 * actions under the ruleset and compares the outcome with the claimed score. Most tests start from
 * a body or a played game that is accepted and change one thing, so a refusal can be traced to
 * that change.
 */
#include "Submission.h"
#include "GameMaker.h"
#include "Model/RulesetFiles.h"
#include "Verifier.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using Server::Failure;
using Server::Submission;

// Loaded on the first call and kept until the process ends, so the reference stays valid and later
// calls read no files.
const Model::Ruleset& Rules()
{
    static const Model::Ruleset rules =
        Model::RulesetFiles::Load({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    return rules;
}

// Returns a new object per call, so a caller may edit it freely. It has no "date", and the test
// below expects it to parse, so the date is optional.
json GoodBody()
{
    return json{{"ruleset", "standard"},
                {"seed", 7},
                {"actions", json::array()},
                {"name", "老王"},
                {"player", "player-01"},
                {"token", "0123456789abcdef"},
                {"score", 0}};
}

TEST(Submission, RefusesEveryMalformedOrOutOfBoundsField)
{
    // Limits low enough for small inputs to cross: four actions exceed 3, and 3000 spaces of
    // padding exceed 2000 bytes. The other bodies must stay under both, or they would be refused
    // for size instead of for their own fault.
    Server::Limits limits;
    limits.actions = 3;
    limits.bodyBytes = 2000;
    const std::string longName(17, 'x');
    const struct {
        const char* what;
        std::function<void(json&)> edit;
        int status;
        const char* code;
    } cases[] = {
        {"seed missing", [](json& b) { b.erase("seed"); }, 400, "missing_field"},
        {"seed a string", [](json& b) { b["seed"] = "7"; }, 400, "missing_field"},
        {"score a float", [](json& b) { b["score"] = 1.5; }, 400, "missing_field"},
        {"score beyond 32 bits", [](json& b) { b["score"] = 1LL << 40; }, 400, "missing_field"},
        {"actions not a list", [](json& b) { b["actions"] = 3; }, 400, "missing_field"},
        {"an action not an object", [](json& b) { b["actions"] = {1}; }, 400, "bad_action"},
        {"an unknown kind",
         [](json& b) {
             b["actions"] = {{{"kind", 99}}};
         },
         400, "bad_action"},
        {"a negative kind",
         [](json& b) {
             b["actions"] = {{{"kind", -1}}};
         },
         400, "bad_action"},
        {"the test panel's gift of cash",
         [](json& b) {
             b["actions"] = {{{"kind", 8}, {"units", 100000}}};
         },
         400, "bad_action"},
        {"the test panel's jump to the last day",
         [](json& b) {
             // The refused kind stands between two plain actions, so looking at the first or last
             // alone would miss it. Three actions just meet the limit, which keeps
             // "too_many_actions" out of the way.
             b["actions"] = {{{"kind", 0}}, {{"kind", 9}}, {{"kind", 0}}};
         },
         400, "bad_action"},
        {"units a string",
         [](json& b) {
             b["actions"] = {{{"kind", 1}, {"units", "9"}}};
         },
         400, "bad_action"},
        {"too many actions",
         [](json& b) {
             b["actions"] =
                 json::array({{{"kind", 0}}, {{"kind", 0}}, {{"kind", 0}}, {{"kind", 0}}});
         },
         413, "too_many_actions"},
        {"ruleset missing", [](json& b) { b.erase("ruleset"); }, 400, "missing_field"},
        {"player too short", [](json& b) { b["player"] = "p1"; }, 400, "bad_player"},
        {"player with a slash", [](json& b) { b["player"] = "player/../x"; }, 400, "bad_player"},
        {"token too short", [](json& b) { b["token"] = "short"; }, 400, "bad_token"},
        {"name empty", [](json& b) { b["name"] = ""; }, 400, "bad_name"},
        {"name too long", [&](json& b) { b["name"] = longName; }, 400, "bad_name"},
        {"name with a newline", [](json& b) { b["name"] = "a\nb"; }, 400, "bad_name"},
        {"name with a C1 control", [](json& b) { b["name"] = "a\xc2\x85"; }, 400, "bad_name"},
        {"name a number", [](json& b) { b["name"] = 5; }, 400, "bad_name"},
        {"date not on the calendar", [](json& b) { b["date"] = "2027-02-30"; }, 400, "bad_date"},
        {"date in another form", [](json& b) { b["date"] = "02/01/2027"; }, 400, "bad_date"},
        {"body too large", [](json& b) { b["pad"] = std::string(3000, ' '); }, 413, "too_large"},
    };
    for (const auto& c : cases) {
        // A fresh body for each row, so that edits do not add up.
        json body = GoodBody();
        c.edit(body);
        // dump() throws on strings that are not valid UTF-8, so names in the table must be well
        // formed. "a\xc2\x85" is: it encodes U+0085, a control character. Broken encodings are
        // tried on NameAllowed directly, further down.
        const auto parsed = Submission::Parse(body.dump(), limits);
        // Must be an ASSERT: std::get below throws if the body parsed after all.
        ASSERT_TRUE(std::holds_alternative<Failure>(parsed)) << c.what;
        EXPECT_EQ(std::get<Failure>(parsed).status, c.status) << c.what;
        EXPECT_EQ(std::get<Failure>(parsed).code, c.code) << c.what;
    }
    // The control: the unedited body passes under the same low limits.
    EXPECT_TRUE(std::holds_alternative<Submission>(Submission::Parse(GoodBody().dump(), limits)));
}

TEST(Submission, RefusesBodiesThatAreNotWholeJsonObjects)
{
    const std::string whole = GoodBody().dump();
    // "[1,2]" and "null" are valid JSON but not objects, and must get the same code as text that
    // does not parse.
    for (const std::string& body : std::vector<std::string>{
             std::string(), whole.substr(0, whole.size() / 2), std::string("[1,2]"),
             std::string("null"), std::string("{\"seed\":"), std::string("\xff\xfe{}")}) {
        const auto parsed = Submission::Parse(body, {});
        ASSERT_TRUE(std::holds_alternative<Failure>(parsed)) << body;
        EXPECT_EQ(std::get<Failure>(parsed).code, "malformed") << body;
    }
}

TEST(Submission, NamesAreCheckedInCharactersNotBytes)
{
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"老王老王老王老王老王老王老王老王", true}, // 16 characters, 48 bytes
        {"老王老王老王老王老王老王老王老王老", false},
        {"Ann Lee", true},
        {"\t", false},
        {"a\x7f", false},
        {"\xe8\x80", false},      // cut inside a character
        {"\xc0\xaf", false},      // an overlong slash
        {"\xed\xa0\x80", false},  // a surrogate
        {"a\xe2\x80\xa8", false}, // the line separator
    };
    for (const auto& c : cases)
        EXPECT_EQ(Submission::NameAllowed(c.name, 16), c.allowed) << c.name;
}

// Each copy departs from one base game. Units, station and seed must change the digest; name and
// player must not, so it identifies the game and not who sent it.
TEST(Submission, TheDigestTellsGamesApartByEveryActionField)
{
    Submission a;
    a.ruleset = "standard";
    a.seed = 3;
    a.actions = {Model::Action::Buy(1, 2), Model::Action::Travel("ab")};
    const std::string digest = a.ReplayDigest();
    auto b = a;
    b.actions[0].Units = 3;
    auto c = a;
    c.actions[1].Station = "a";
    auto d = a;
    d.seed = 4;
    auto e = a;
    e.name = "someone else";
    e.player = "another-player";
    EXPECT_NE(b.ReplayDigest(), digest);
    EXPECT_NE(c.ReplayDigest(), digest);
    EXPECT_NE(d.ReplayDigest(), digest);
    EXPECT_EQ(e.ReplayDigest(), digest);
}

// Leaves name, player and token unset; the verifier test expects acceptance without them.
Submission Of(const Model::Replay& replay)
{
    Submission s;
    s.ruleset = "standard";
    s.seed = replay.Seed;
    s.actions = *replay.Actions;
    s.score = replay.Score;
    return s;
}

TEST(Verifier, AcceptsARealGameAndRefusesItsForgeries)
{
    const Model::Replay replay = GameMaker::Play(Rules(), 4242);
    // Guards the forgeries below, which need a game long enough to cut in half and to contain a
    // sale.
    ASSERT_GT(replay.Actions->size(), 40u);
    const auto verified = Server::Verifier::Check(Rules(), Of(replay));
    ASSERT_TRUE(std::holds_alternative<Server::Verifier::Verified>(verified));
    EXPECT_EQ(std::get<Server::Verifier::Verified>(verified).score, replay.Score);

    // Reduces a result to one string, with "accepted" standing for no failure.
    const auto code = [&](const Submission& s) {
        const auto r = Server::Verifier::Check(Rules(), s);
        return std::holds_alternative<Failure>(r) ? std::get<Failure>(r).code : "accepted";
    };
    auto forged = Of(replay);
    // The actions are still genuine; just the claim is off by one.
    forged.score += 1;
    EXPECT_EQ(code(forged), "score_mismatch");

    // One sale changed by a unit: the replay no longer comes to the claimed score, or the
    // sale cannot be made at all.
    auto edited = Of(replay);
    size_t sale = 0;
    while (sale < edited.actions.size() && edited.actions[sale].KindOf() != Model::ActionKind::SELL)
        ++sale;
    // Without a sale the index would be one past the end.
    ASSERT_LT(sale, edited.actions.size());
    edited.actions[sale].Units -= 1;
    EXPECT_NE(code(edited), "accepted");

    auto cut = Of(replay);
    // The claimed score is kept, yet the expected code is about the game not having finished.
    cut.actions.resize(cut.actions.size() / 2);
    EXPECT_EQ(code(cut), "not_ended");

    auto otherSeed = Of(replay);
    otherSeed.seed += 1;
    // Which refusal comes depends on how the other seed plays out, so just acceptance is ruled
    // out.
    EXPECT_NE(code(otherSeed), "accepted");

    auto afterEnd = Of(replay);
    // The claimed score is still right for the game before this action, so a check of the score
    // alone would let it through.
    afterEnd.actions.push_back(Model::Action::Travel());
    EXPECT_EQ(code(afterEnd), "refused_action");
}

} // namespace
