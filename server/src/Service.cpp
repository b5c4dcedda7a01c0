/*
 * Answers the HTTP API: submitting a game, describing the daily challenge, and reading a board's
 * top or one player's rank. A submission passes its checks in a fixed order (address limit,
 * parsing, ruleset, day and seed, player limit, Verifier), and the first failure is sent back as
 * status, code and message. What passes goes into the store first and the ranks second, since the
 * ranks can be rebuilt from the store. Board names are checked before the ranks are asked.
 */
#include "Service.h"

#include "Model/DailySeed.h"
#include "Sha256.h"
#include "Submission.h"
#include "Verifier.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Server {

namespace {

using nlohmann::json;

void Answer(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, const Failure& f)
{
    Answer(res, f.status, json{{"error", f.code}, {"message", f.message}});
}

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string DailyBoard(const std::string& ruleset, const std::string& date)
{
    return "daily:" + ruleset + ":" + date;
}

std::string AllBoard(const std::string& ruleset)
{
    return "all:" + ruleset;
}

} // namespace

Service::Service(std::map<std::string, Model::Ruleset> rulesets, Store& store, Ranks& ranks,
                 Limits limits)
    : rulesets_(std::move(rulesets)), store_(store), ranks_(ranks), limits_(limits)
{
}

// Gives the first and last day numbers that are today's date somewhere on Earth, from UTC-12 to
// UTC+14. At 11:00 UTC on day 1, which is 126000 seconds, 82800 falls in day 0 and 176400 in day
// 2, so three days are open; from 12:00 until 10:00 the next morning it is two.
std::pair<int64_t, int64_t> Service::OpenDays(int64_t unixSeconds)
{
    // Division truncates towards zero, so negative seconds are shifted to round down: -1 becomes
    // -86400 / 86400 = -1, not 0.
    const auto day = [](int64_t s) { return s >= 0 ? s / 86400 : (s - 86399) / 86400; };
    return {day(unixSeconds - 12 * 3600), day(unixSeconds + 14 * 3600)};
}

// Counts years from 1 March, so a leap day comes last in its year and the month lengths follow one
// formula. Day 0 goes through z = 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10 to day 1,
// month 1 and, with the carry for January and February, year 1970.
std::string Service::DateOf(int64_t dayNumber)
{
    // Days to the civil date (proleptic Gregorian).
    const int64_t z = dayNumber + 719468;
    // An era is 400 years, or 146097 days; the subtraction makes a negative z round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[80];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return text;
}

// Finds the client by walking X-Forwarded-For from the right, where the nearest proxy wrote, to
// the first hop that is not a trusted proxy. With P1 and P2 trusted, peer P1 and the header "X, C,
// P2" give C; X, which the client could have written itself, is not read. When all hops are
// trusted, the leftmost is returned.
std::string Service::ClientAddress(const std::string& peer, const std::string& forwardedFor,
                                   const std::vector<std::string>& trusted)
{
    const auto isTrusted = [&](const std::string& a) {
        return std::find(trusted.begin(), trusted.end(), a) != trusted.end();
    };
    if (!isTrusted(peer) || forwardedFor.empty()) return peer;
    std::string address = peer;
    size_t end = forwardedFor.size();
    while (end > 0) {
        const size_t comma = forwardedFor.rfind(',', end - 1);
        const size_t begin = comma == std::string::npos ? 0 : comma + 1;
        std::string hop = forwardedFor.substr(begin, end - begin);
        const auto first = hop.find_first_not_of(" \t");
        const auto last = hop.find_last_not_of(" \t");
        hop = first == std::string::npos ? "" : hop.substr(first, last - first + 1);
        // A hop that is no address at all ends the chain: what lies left of it is unknowable.
        if (hop.empty() || hop.size() > 45 ||
            hop.find_first_not_of("0123456789abcdefABCDEF.:") != std::string::npos)
            return address;
        address = hop;
        if (!isTrusted(hop)) return hop;
        if (comma == std::string::npos) break;
        end = comma;
    }
    return address;
}

// Counts by id and token together, so submissions under the same id with another token do not use
// up this player's allowance. The digest keeps the token itself out of the Redis key.
std::string Service::PlayerRateKey(const std::string& player, const std::string& token)
{
    return "p:" + player + ":" + Sha256::Of(token).substr(0, 16);
}

// Repeating Add does no harm: NX leaves a daily entry alone and GT does not lower an all-time one.
// When the store cannot be read, nothing is added.
void Service::RankAgain(const std::string& replaySha256) const
{
    const auto entries = store_.EntriesOf(replaySha256);
    if (const auto* list = std::get_if<std::vector<Store::Entry>>(&entries))
        for (const auto& e : *list)
            ranks_.Add(e.board, e.player, e.name, e.score, e.board.starts_with("daily:"));
}

// The handlers capture this and run while the server is serving, so the Service must outlive that
// use of it.
void Service::Route(httplib::Server& http) const
{
    // Browsers on any origin may call the API: nothing rides on cookies or the origin (a
    // player is proven by the token in the body), so every answer allows every origin,
    // and a preflight is answered for the JSON body a submission carries.
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
    });
    http.Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "86400");
    });

    // A board is daily:RULESET:DATE or all:RULESET, of a known ruleset and a calendar date.
    const auto boardAllowed = [this](const std::string& board) {
        const auto first = board.find(':');
        if (first == std::string::npos) return false;
        const std::string kind = board.substr(0, first);
        const std::string rest = board.substr(first + 1);
        if (kind == "all") return rulesets_.count(rest) > 0;
        if (kind != "daily") return false;
        // The date is whatever follows this second colon, so a ruleset name that held a colon
        // would not match a daily board.
        const auto second = rest.find(':');
        if (second == std::string::npos) return false;
        return rulesets_.count(rest.substr(0, second)) > 0 &&
               Model::DailySeed::DayNumber(rest.substr(second + 1)).has_value();
    };

    http.Post("/v1/submit", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string address = ClientAddress(
            req.remote_addr, req.get_header_value("X-Forwarded-For"), limits_.trustedProxies);
        // Comes before parsing, so malformed bodies count against the address too.
        if (!ranks_.Allow({{"a:" + address, limits_.perAddressPerMinute}}))
            return Refuse(res, {429, "rate_limited", "too many submissions from this address"});
        auto parsed = Submission::Parse(req.body, limits_);
        if (auto* f = std::get_if<Failure>(&parsed)) return Refuse(res, *f);
        const Submission& s = std::get<Submission>(parsed);
        const auto rules = rulesets_.find(s.ruleset);
        if (rules == rulesets_.end())
            return Refuse(res, {400, "unknown_ruleset", "no ruleset is called " + s.ruleset});
        // A day is open from first to last, both included, and its seed must be the one derived
        // from date and ruleset. A game without a date skips these checks.
        if (s.date) {
            const int64_t day = *Model::DailySeed::DayNumber(*s.date);
            const auto [first, last] = OpenDays(Now());
            if (day > last)
                return Refuse(res, {400, "future_date", "that day has not begun anywhere"});
            if (day < first)
                return Refuse(res, {400, "closed_date", "that day's challenge has closed"});
            if (s.seed != Model::DailySeed::Of(*s.date, s.ruleset))
                return Refuse(res, {422, "wrong_seed", "not the seed of that day's challenge"});
        }
        // Needs the parsed player and token, and runs before Check so that a player over the limit
        // costs no verification.
        if (!ranks_.Allow({{PlayerRateKey(s.player, s.token), limits_.perPlayerPerMinute}}))
            return Refuse(res, {429, "rate_limited", "too many submissions from this player"});
        auto verified = Verifier::Check(rules->second, s);
        if (auto* f = std::get_if<Failure>(&verified)) return Refuse(res, *f);
        Store::Game game;
        game.player = s.player;
        game.tokenSha256 = Sha256::Of(s.token);
        game.name = s.name;
        game.ruleset = s.ruleset;
        game.seed = s.seed;
        game.date = s.date;
        game.score = s.score;
        game.days = std::get<Verifier::Verified>(verified).days;
        game.actionsJson = s.ActionsJson();
        game.replaySha256 = s.ReplayDigest();
        game.address = address;
        // A dated game enters both its daily board and the all-time board; an undated one enters
        // only the latter.
        if (s.date) game.dailyBoard = DailyBoard(s.ruleset, *s.date);
        game.allBoard = AllBoard(s.ruleset);
        auto stored = store_.Submit(game);
        if (auto* f = std::get_if<Failure>(&stored)) {
            // A game stored before may have been stored by a server that died before it
            // ranked it, and its client now retries: the record's entries for it are put in
            // the ranks again (idempotent), so an acknowledged game is never missing there.
            if (f->code == "duplicate") RankAgain(game.replaySha256);
            return Refuse(res, *f);
        }
        json boards = json::array();
        // A failed rank write does not reach the client: Add returns nothing and marks the ranks
        // for rebuilding, so a stored game is answered with 201 even while Redis is away.
        if (game.dailyBoard) {
            ranks_.Add(*game.dailyBoard, s.player, s.name, s.score, true);
            boards.push_back(*game.dailyBoard);
        }
        ranks_.Add(game.allBoard, s.player, s.name, s.score, false);
        boards.push_back(game.allBoard);
        Answer(res, 201,
               json{{"id", std::get<int64_t>(stored)}, {"score", s.score}, {"boards", boards}});
    });

    http.Get("/v1/daily", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string ruleset =
            req.has_param("ruleset") ? req.get_param_value("ruleset") : "standard";
        if (!rulesets_.count(ruleset))
            return Refuse(res, {400, "unknown_ruleset", "no ruleset is called " + ruleset});
        const auto [first, last] = OpenDays(Now());
        // Without a date, this takes the middle of the open days, rounded down: days 0 to 2 give
        // 1, days 0 to 1 give 0.
        const std::string date =
            req.has_param("date") ? req.get_param_value("date") : DateOf((first + last) / 2);
        const auto day = Model::DailySeed::DayNumber(date);
        if (!day) return Refuse(res, {400, "bad_date", "date is a calendar date, YYYY-MM-DD"});
        // A day that has not begun anywhere gets no seed; a past one still does, with open set to
        // false.
        if (*day > last)
            return Refuse(res, {400, "future_date", "that day has not begun anywhere"});
        Answer(res, 200,
               json{{"date", date},
                    {"ruleset", ruleset},
                    {"seed", Model::DailySeed::Of(date, ruleset)},
                    {"board", DailyBoard(ruleset, date)},
                    {"open", *day >= first}});
    });

    http.Get("/v1/top", [this, boardAllowed](const httplib::Request& req, httplib::Response& res) {
        const std::string board = req.get_param_value("board");
        if (!boardAllowed(board)) return Refuse(res, {400, "bad_board", "no such board"});
        int64_t n = 10;
        if (req.has_param("n")) {
            const std::string text = req.get_param_value("n");
            // At most three digits reach stoll, so it cannot overflow; 0 and 101 to 999 are left
            // to the range check below.
            if (text.empty() || text.size() > 3 ||
                text.find_first_not_of("0123456789") != std::string::npos)
                return Refuse(res, {400, "bad_n", "n is 1 to 100"});
            n = std::stoll(text);
        }
        if (n < 1 || n > 100) return Refuse(res, {400, "bad_n", "n is 1 to 100"});
        auto rows = ranks_.Top(board, n);
        if (auto* f = std::get_if<Failure>(&rows)) return Refuse(res, *f);
        json list = json::array();
        for (const auto& r : std::get<std::vector<Ranks::Row>>(rows))
            list.push_back(
                json{{"rank", r.rank}, {"player", r.player}, {"name", r.name}, {"score", r.score}});
        Answer(res, 200, json{{"board", board}, {"top", list}});
    });

    http.Get("/v1/rank", [this, boardAllowed](const httplib::Request& req, httplib::Response& res) {
        // A missing parameter reads as an empty string, which boardAllowed refuses for lack of a
        // colon.
        const std::string board = req.get_param_value("board");
        const std::string player = req.get_param_value("player");
        if (!boardAllowed(board)) return Refuse(res, {400, "bad_board", "no such board"});
        if (!Submission::IdAllowed(player))
            return Refuse(res, {400, "bad_player", "player is 8 to 64 letters, digits, - or _"});
        auto standing = ranks_.Rank(board, player);
        if (auto* f = std::get_if<Failure>(&standing)) return Refuse(res, *f);
        const auto& s = std::get<std::optional<Ranks::Standing>>(standing);
        // An empty standing is not a failure of Redis, so it gets its own 404 rather than the 503
        // of Unavailable.
        if (!s) return Refuse(res, {404, "not_on_board", "the player has no entry on this board"});
        Answer(res, 200,
               json{{"board", board},
                    {"player", player},
                    {"rank", s->rank},
                    {"score", s->score},
                    {"of", s->of}});
    });
}

} // namespace Server
