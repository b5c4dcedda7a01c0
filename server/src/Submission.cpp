/*
 * Turns a request body into a Submission and writes its game out again as a digest and as JSON.
 * Parse checks the size before reading any JSON, then the fields one by one, and returns the first
 * fault as a Failure. The digest and the JSON are made from the parsed actions, not the client's
 * text, so spacing, key order and unknown keys in the request do not change them.
 */
#include "Submission.h"

#include "Model/ActionKind.h"
#include "Model/DailySeed.h"
#include "Sha256.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Server {

namespace {

using nlohmann::json;

Failure Bad(std::string code, std::string message)
{
    return Failure{400, std::move(code), std::move(message)};
}

// Compares in 64 bits, so 2147483648 is refused instead of wrapping to a negative number. A number
// written as 1.0 is no integer here.
bool Int32(const json& value)
{
    if (!value.is_number_integer()) return false;
    const auto n = value.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

// Fields the client left out keep the value the action came with, and unknown keys are ignored.
// After a failure the action may be half filled, so the caller must drop it.
std::optional<Failure> ReadAction(const json& item, Model::Action& action)
{
    if (!item.is_object()) return Bad("bad_action", "each action is an object");
    const auto kind = item.find("kind");
    if (kind == item.end() || !Int32(*kind)) return Bad("bad_action", "an action needs a kind");
    action.Kind = kind->get<int32_t>();
    // The range comes first, so the play test below meets known kinds only.
    if (action.Kind < 0 || action.Kind >= Model::ActionKindCount)
        return Bad("bad_action", "unknown action kind");
    // The test panel's gifts and jumps replay like any action, but no board takes them.
    if (!Model::ActionKindIsPlay(action.KindOf()))
        return Bad("bad_action", "a test action is no part of a game for the boards");
    for (const auto& [key, field] : {std::pair{"good", &action.Good}, {"units", &action.Units}}) {
        const auto it = item.find(key);
        if (it == item.end()) continue;
        if (!Int32(*it)) return Bad("bad_action", std::string(key) + " is a 32-bit integer");
        *field = it->get<int32_t>();
    }
    if (const auto it = item.find("station"); it != item.end()) {
        // The limit is 64 bytes, not characters.
        if (!it->is_string() || it->get_ref<const std::string&>().size() > 64)
            return Bad("bad_action", "station is a short string");
        action.Station = it->get<std::string>();
    }
    return std::nullopt;
}

} // namespace

// Decodes the UTF-8 by hand, one code point a turn. The lead byte gives the length and the top
// bits, and each following byte adds six more: c3 a9 starts as 3 and becomes 3 * 64 + 0x29 = 0xe9,
// two bytes counted as one character.
bool Submission::NameAllowed(std::string_view name, size_t maxChars)
{
    size_t chars = 0;
    for (size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            point = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            point = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the name is refused before its missing bytes are read.
        if (i + length > name.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            point = (point << 6) | (next & 0x3f);
        }
        // The smallest code point each length may carry, indexed by length. It refuses overlong
        // forms: c0 80 decodes to 0, below the 0x80 that two bytes start at. Surrogates and values
        // past 0x10ffff are no valid UTF-8 either.
        static constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Least[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
            return false;
        // The line and paragraph separators, 0x2028 and 0x2029, are refused along with the control
        // characters, since they too can break a line.
        if (point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x2028 || point == 0x2029)
            return false;
        i += length;
        ++chars;
    }
    return chars >= 1 && chars <= maxChars;
}

// The ranges are spelled out so that the answer does not depend on the locale.
bool Submission::IdAllowed(std::string_view id)
{
    if (id.size() < 8 || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

std::variant<Submission, Failure> Submission::Parse(std::string_view body, const Limits& limits)
{
    if (body.size() > limits.bodyBytes)
        return Failure{413, "too_large", "the body is larger than the server takes"};
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Bad("malformed", "the body is not a JSON object");
    Submission s;
    // A missing key and a value of another type give the same false, and out is then left alone.
    const auto text = [&](const char* key, std::string& out) {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text("ruleset", s.ruleset)) return Bad("missing_field", "ruleset is a string");
    if (!text("player", s.player) || !IdAllowed(s.player))
        return Bad("bad_player", "player is 8 to 64 letters, digits, - or _");
    if (!text("token", s.token) || s.token.size() < 16 || s.token.size() > 128)
        return Bad("bad_token", "token is a string of 16 to 128 bytes");
    if (!text("name", s.name) || !NameAllowed(s.name, limits.nameChars))
        return Bad("bad_name", "name is 1 to " + std::to_string(limits.nameChars) +
                                   " characters, none of them a control character");
    const auto seed = doc.find("seed");
    if (seed == doc.end() || !seed->is_number_integer())
        return Bad("missing_field", "seed is an integer");
    s.seed = seed->get<int64_t>();
    const auto score = doc.find("score");
    if (score == doc.end() || !Int32(*score)) return Bad("missing_field", "score is an integer");
    s.score = score->get<int32_t>();
    // A null date means the same as none.
    if (const auto date = doc.find("date"); date != doc.end() && !date->is_null()) {
        if (!date->is_string() || !Model::DailySeed::DayNumber(date->get<std::string>()))
            return Bad("bad_date", "date is a calendar date, YYYY-MM-DD");
        s.date = date->get<std::string>();
    }
    const auto actions = doc.find("actions");
    if (actions == doc.end() || !actions->is_array())
        return Bad("missing_field", "actions is an array");
    // Checked before the resize below, so the client's count cannot size the list beyond the
    // limit.
    if (actions->size() > limits.actions)
        return Failure{413, "too_many_actions",
                       "a game has at most " + std::to_string(limits.actions) + " actions"};
    s.actions.resize(actions->size());
    for (size_t i = 0; i < actions->size(); ++i)
        if (auto failure = ReadAction((*actions)[i], s.actions[i])) {
            // Counted from 1: a fault in the first action reads "(action 1)".
            failure->message += " (action " + std::to_string(i + 1) + ")";
            return *failure;
        }
    return s;
}

// Player, name, score and date are left out, so the same game sent by someone else has the same
// digest. Kind 2, good 0, units 5 at station ab adds "2,0,5,2:ab" and a newline; the length in
// front keeps a station holding commas or newlines from passing for further fields. Changing this
// format would stop new digests from matching stored ones.
std::string Submission::ReplayDigest() const
{
    std::string bytes = ruleset + '\n' + std::to_string(seed) + '\n';
    for (const auto& a : actions) {
        bytes += std::to_string(a.Kind) + ',' + std::to_string(a.Good) + ',' +
                 std::to_string(a.Units) + ',' + std::to_string(a.Station.size()) + ':' +
                 a.Station + '\n';
    }
    return Sha256::Of(bytes);
}

// Zeros and empty stations are left out: an action sent with kind 3, good 0 and units 0 is written
// with its kind alone.
std::string Submission::ActionsJson() const
{
    json list = json::array();
    for (const auto& a : actions) {
        json item{{"kind", a.Kind}};
        if (a.Good) item["good"] = a.Good;
        if (a.Units) item["units"] = a.Units;
        if (!a.Station.empty()) item["station"] = a.Station;
        list.push_back(std::move(item));
    }
    return list.dump();
}

} // namespace Server
