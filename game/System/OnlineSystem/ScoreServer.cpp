/*
 * Builds the requests and JSON bodies that carry a finished game to the score server, and reads
 * the answers back into typed values. A game goes through SubmitBody and then Submit; board names
 * come from DailyBoard or AllBoard and pass through Escaped on their way into a query. Answers go
 * through Read first, so a body that is not a JSON object ends as an empty optional or an empty
 * code, not an exception. Retry looks at the status alone.
 */
#include "System/OnlineSystem/ScoreServer.h"

#include "Model/Rules.h"
#include "Model/RulesetName.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Board names and player ids are letters, digits and ":-_": only those are left as they are.
std::string Escaped(const std::string& text)
{
    // A byte outside the kept set becomes "%" and two hex digits, high half first: ":" is 0x3A, so
    // "all:x" goes out as "all%3Ax".
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Through unsigned char, since a plain char may be signed: a byte of 0x80 or more would be
        // negative and index Hex out of range.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            c == '-' || c == '_' || c == '.') {
            out += c;
        } else {
            out += '%';
            out += Hex[u >> 4];
            out += Hex[u & 15];
        }
    }
    return out;
}

// The false turns exceptions off, so malformed text comes back as a discarded value to test for.
// Arrays and bare values are turned away too, which lets the callers look up keys at once.
std::optional<json> Read(const std::string& body)
{
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

} // namespace

engine::HttpRequest ScoreServer::Submit(const std::string& server, std::string body)
{
    return {engine::HttpRequest::Method::POST, server + "/v1/submit", std::move(body)};
}

engine::HttpRequest ScoreServer::Top(const std::string& server, const std::string& board, int n)
{
    return {engine::HttpRequest::Method::GET,
            server + "/v1/top?board=" + Escaped(board) + "&n=" + std::to_string(n),
            {}};
}

engine::HttpRequest ScoreServer::Rank(const std::string& server, const std::string& board,
                                      const std::string& player)
{
    return {engine::HttpRequest::Method::GET,
            server + "/v1/rank?board=" + Escaped(board) + "&player=" + Escaped(player),
            {}};
}

// The body is compact JSON with line breaks inside strings escaped, so it stays on one line, as a
// queue of one body a line needs. The game must have its Actions set, since they are dereferenced
// unchecked.
std::string ScoreServer::SubmitBody(const Model::Game& game, const std::string& name,
                                    const std::string& player, const std::string& token,
                                    const std::string& date)
{
    json actions = json::array();
    for (const auto& a : *game.Actions) {
        json item{{"kind", a.Kind}};
        // Zero and empty fields are left out, so an action that has only a kind goes as that one
        // key; a reader must take a missing key as 0 or "".
        if (a.Good) item["good"] = a.Good;
        if (a.Units) item["units"] = a.Units;
        if (!a.Station.empty()) item["station"] = a.Station;
        actions.push_back(std::move(item));
    }
    json body{{"ruleset", Model::RulesetName::Of(static_cast<Model::RulesetKind>(game.Kind))},
              {"seed", game.Seed},
              {"actions", std::move(actions)},
              {"name", name},
              {"player", player},
              {"token", token},
              {"score", Model::Rules::Score(game)}};
    // The key is absent, not empty, for a game that is no daily entry.
    if (!date.empty()) body["date"] = date;
    // Never throws on a name cut inside a character: such bytes go as U+FFFD, and the
    // server refuses the name rather than the client losing the game.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The ruleset stands in the name, so two rulesets played on one day have separate boards.
std::string ScoreServer::DailyBoard(Model::RulesetKind kind, const std::string& date)
{
    return "daily:" + std::string(Model::RulesetName::Of(kind)) + ":" + date;
}

std::string ScoreServer::AllBoard(Model::RulesetKind kind)
{
    return "all:" + std::string(Model::RulesetName::Of(kind));
}

// One malformed row rejects the whole answer, so a caller never gets part of a board. An empty
// "top" array is a good answer and gives an empty vector, distinct from nullopt.
std::optional<std::vector<BoardRow>> ScoreServer::ReadTop(const std::string& body)
{
    const auto doc = Read(body);
    if (!doc) return std::nullopt;
    const auto top = doc->find("top");
    if (top == doc->end() || !top->is_array()) return std::nullopt;
    std::vector<BoardRow> rows;
    for (const auto& item : *top) {
        if (!item.is_object()) return std::nullopt;
        BoardRow row;
        const auto rank = item.find("rank"), name = item.find("name"), score = item.find("score");
        // The type checks come before get, which would throw on the wrong type. A number written
        // with a fraction, such as 3.0, does not count as an integer.
        if (rank == item.end() || !rank->is_number_integer() || name == item.end() ||
            !name->is_string() || score == item.end() || !score->is_number_integer())
            return std::nullopt;
        row.Rank = rank->get<int64_t>();
        row.Name = name->get<std::string>();
        // The player is optional: without a string here the row keeps its default.
        if (const auto player = item.find("player"); player != item.end() && player->is_string())
            row.Player = player->get<std::string>();
        row.Score = static_cast<int32_t>(score->get<int64_t>());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<ScoreServer::Standing> ScoreServer::ReadRank(const std::string& body)
{
    const auto doc = Read(body);
    if (!doc) return std::nullopt;
    Standing s;
    // Each key is paired with the field it fills, so both get the same check; a miss returns
    // before the half-filled standing can get out.
    for (const auto& [key, slot] : {std::pair{"rank", &s.rank}, {"of", &s.of}}) {
        const auto it = doc->find(key);
        if (it == doc->end() || !it->is_number_integer()) return std::nullopt;
        *slot = it->get<int64_t>();
    }
    const auto score = doc->find("score");
    if (score == doc->end() || !score->is_number_integer()) return std::nullopt;
    s.score = static_cast<int32_t>(score->get<int64_t>());
    return s;
}

std::string ScoreServer::ErrorCode(const std::string& body)
{
    const auto doc = Read(body);
    if (!doc) return "";
    const auto it = doc->find("error");
    return it != doc->end() && it->is_string() ? it->get<std::string>() : "";
}

// Status 0 stands for no answer at all. So 503 is worth another try, while 400 is final.
bool ScoreServer::Retry(int status)
{
    return status == 0 || status == 429 || status >= 500;
}
