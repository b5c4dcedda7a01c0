/*
 * Sends finished games to a score server and reads its boards back. Submit adds a request body to
 * a queue kept in the save, and Update lets Pump send the front one, a single request at a time.
 * OnSubmitted either takes the front off the queue or sets a growing wait before the next try.
 * Refresh asks for a board's top rows and the player's rank; OnTop and OnRank put the answers in
 * the boards map, which View reads. Answers reach the system through Ins, because it may be gone
 * when they arrive.
 */
#include "System/OnlineSystem/OnlineSystem.h"

#include "System/Data.h"
#include "System/OnlineSystem/ScoreServer.h"

#include "Model/DailySeed.h"
#include "Model/Rules.h"
#include "Model/RulesetName.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <sstream>

ENGINE_REGISTER_COMPONENT(OnlineSystem, ENGINE_NO_PROPERTIES);

namespace {

// Hex of `bytes` random bytes from the system's entropy (the browser's crypto on the
// web): the engine's generator follows --seed, so two test runs would share a player.
std::string RandomHex(size_t bytes)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string out;
    for (size_t i = 0; i < bytes; ++i) {
        // Only the low eight bits are used, and each byte gives two digits: 0x3f becomes "3f".
        const auto byte = static_cast<unsigned>(entropy()) & 0xffu;
        out += Hex[byte >> 4];
        out += Hex[byte & 15];
    }
    return out;
}

// Callers take an empty result as a value that is not set.
std::string Text(const char* key)
{
    std::string value;
    Data::TryGet(key, value);
    return value;
}

bool Http()
{
    // Tells only that there is an engine to send through, not that the network can be reached.
    return engine::Engine::HasCurrent();
}

} // namespace

void OnlineSystem::Awake()
{
    SystemInit(this, "OnlineSystem");
}

bool OnlineSystem::Enabled()
{
    bool on = false;
    Data::TryGet(EnabledKey, on);
    return on;
}

void OnlineSystem::SetEnabled(bool on)
{
    // Off is stored as a missing key, so the boards are off until switched on. The queue is left
    // alone: Pump does not touch it while off and goes on with it afterwards.
    if (on)
        Data::Set(EnabledKey, true);
    else
        Data::Remove(EnabledKey);
    Data::NeedSave();
    if (Ins) {
        // Lifts a wait left by an earlier failure, and forgets boards read under the old setting.
        Ins->nextTry = 0;
        Ins->boards.clear();
        Ins->Changed();
    }
}

std::string OnlineSystem::Server()
{
    return Text(ServerKey);
}

void OnlineSystem::SetServer(std::string_view address)
{
    while (!address.empty() && (address.front() == ' ' || address.front() == '\t'))
        address.remove_prefix(1);
    // Spaces and slashes are stripped in any mix, so " host/ / " becomes "host". An address of
    // nothing else ends up empty, and then Pump sends nothing.
    while (!address.empty() &&
           (address.back() == ' ' || address.back() == '\t' || address.back() == '/'))
        address.remove_suffix(1);
    Data::Set(ServerKey, std::string(address));
    Data::NeedSave();
    if (Ins) {
        Ins->nextTry = 0;
        Ins->boards.clear();
        Ins->Changed();
    }
}

std::string OnlineSystem::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[40];
    // tm_year counts from 1900 and tm_mon from 0, so 125, 0 and 9 give "2025-01-09". The day
    // changes at local midnight.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return date;
}

int64_t OnlineSystem::DailySeed(Model::RulesetKind kind, const std::string& date)
{
    return Model::DailySeed::Of(date, Model::RulesetName::Of(kind));
}

int64_t OnlineSystem::BeginDaily(Model::RulesetKind kind)
{
    const std::string date = Today();
    const int64_t seed = DailySeed(kind, date);
    // Submit reads this back as three words split at spaces, so neither the date nor the ruleset
    // name may contain one. A new daily game replaces the record of the one before.
    Data::Set(DailyKey,
              date + " " + std::string(Model::RulesetName::Of(kind)) + " " + std::to_string(seed));
    Data::NeedSave();
    return seed;
}

bool OnlineSystem::NameAllowed(std::string_view name)
{
    // Checked first, because the loop below finds character borders by relying on well-formed
    // UTF-8.
    if (!engine::Utf8::IsValid(name)) return false;
    size_t chars = 0;
    for (size_t i = 0; i < name.size();) {
        size_t length = 1;
        // Bytes of the form 10xxxxxx continue a character, so the limit counts code points, not
        // bytes: "四十" is six bytes but two characters.
        while (i + length < name.size() &&
               (static_cast<unsigned char>(name[i + length]) & 0xc0) == 0x80)
            ++length;
        const std::string_view character = name.substr(i, length);
        // U+2028 and U+2029 are line and paragraph separators, which are not control characters
        // and need naming here.
        if (engine::Utf8::IsControl(character) || character == "\u2028" || character == "\u2029")
            return false;
        i += length;
        ++chars;
    }
    return chars >= 1 && chars <= MaxNameChars;
}

OnlineSystem::Identity OnlineSystem::MyIdentity()
{
    Identity me{Text(PlayerKey), Text(TokenKey)};
    // The id and the token belong together, so if either is missing both are made anew. The id is
    // "p" and 20 hex digits, the token 64 digits.
    if (me.player.empty() || me.token.empty()) {
        me = {"p" + RandomHex(10), RandomHex(32)};
        Data::Set(PlayerKey, me.player);
        Data::Set(TokenKey, me.token);
        Data::NeedSave();
    }
    return me;
}

std::vector<std::string> OnlineSystem::QueueList()
{
    std::vector<std::string> bodies;
    std::istringstream lines(Text(QueueKey));
    // The queue is text with one body per line, so a body must not contain a line break; it would
    // be read back as two.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) bodies.push_back(line);
    return bodies;
}

void OnlineSystem::StoreQueue(const std::vector<std::string>& bodies)
{
    if (bodies.empty()) {
        Data::Remove(QueueKey);
    } else {
        std::string text;
        for (const auto& body : bodies)
            text += body + "\n";
        Data::Set(QueueKey, text);
    }
    Data::NeedSave();
}

size_t OnlineSystem::Queued()
{
    return QueueList().size();
}

// Returns the key of the board the game was queued for, or an empty string when it is not
// eligible. Being queued does not mean being sent: that is left to Pump.
std::string OnlineSystem::Submit(const Model::Game& finished, const std::string& name)
{
    if (!Enabled() || !Model::Rules::Ended(finished) || !NameAllowed(name)) return "";
    // A game tried out with the test panel is the developer's, refused by every board.
    for (const auto& action : *finished.Actions)
        if (!Model::ActionKindIsPlay(action.KindOf())) return "";
    const auto kind = static_cast<Model::RulesetKind>(finished.Kind);
    // Only the challenge begun as one, from its own seed, is a daily entry.
    std::string date;
    std::istringstream daily(Text(DailyKey));
    std::string day, ruleset;
    int64_t seed = 0;
    // The record must name this ruleset and this game's seed, and the seed must follow from the
    // recorded day. The recorded day counts, not today's, so a game finished after midnight still
    // enters the board of the day it began.
    if (daily >> day >> ruleset >> seed && ruleset == Model::RulesetName::Of(kind) &&
        seed == finished.Seed && DailySeed(kind, day) == seed)
        date = day;
    // The record serves one submission: replaying the same seed without BeginDaily goes to the
    // all-time board.
    Data::Remove(DailyKey);
    const Identity me = MyIdentity();
    auto bodies = QueueList();
    bodies.push_back(ScoreServer::SubmitBody(finished, name, me.player, me.token, date));
    if (bodies.size() > MaxQueued) bodies.erase(bodies.begin());
    StoreQueue(bodies);
    if (Ins) {
        Ins->lastSent = Sent::QUEUED;
        Ins->lastProblem.clear();
        Ins->nextTry = 0;
        Ins->Changed();
    }
    return date.empty() ? ScoreServer::AllBoard(kind) : ScoreServer::DailyBoard(kind, date);
}

void OnlineSystem::Update()
{
    Pump();
}

void OnlineSystem::Pump()
{
    if (sending || !Enabled() || Server().empty() || !Http()) return;
    if (engine::Time::Now() < nextTry) return;
    const auto bodies = QueueList();
    if (bodies.empty()) return;
    // Set before Send, so that an answer delivered during the call would still have the last word
    // in clearing it.
    sending = true;
    // If the system is gone when the answer comes, the body stays in the saved queue and is sent
    // again later.
    engine::Engine::Current().GetHttp().Send(ScoreServer::Submit(Server(), bodies.front()),
                                             [](const engine::HttpResponse& answer) {
                                                 if (Ins) Ins->OnSubmitted(answer);
                                             });
}

// The front of the queue is the game just sent: nothing else takes from it meanwhile.
void OnlineSystem::OnSubmitted(const engine::HttpResponse& answer)
{
    sending = false;
    if (ScoreServer::Retry(answer.status)) {
        engine::LogWarning("全球排行：成绩暂未提交（" +
                           (answer.Answered() ? std::to_string(answer.status) : answer.error) +
                           "），稍后再试");
        // The current wait is used before it is doubled. Starting from 10 with a limit of 60, for
        // instance, the waits would be 10, 20, 40, 60 and 60 again.
        nextTry = engine::Time::Now() + retryAfter;
        retryAfter = std::min(retryAfter * 2, LastRetrySeconds);
        return;
    }
    // A final answer of either kind ends the series of failures, so the next one starts from the
    // shortest wait.
    retryAfter = FirstRetrySeconds;
    auto bodies = QueueList();
    if (!bodies.empty()) bodies.erase(bodies.begin());
    StoreQueue(bodies);
    const std::string code = ScoreServer::ErrorCode(answer.body);
    // These two codes count as accepted although the status is not 201; lastProblem keeps the code
    // so the cases can be told apart.
    if (answer.status == 201 || code == "duplicate" || code == "already_entered") {
        lastSent = Sent::ACCEPTED;
        lastProblem = answer.status == 201 ? "" : code;
        // With exceptions turned off, a body that is not JSON gives a discarded value, which fails
        // is_object below.
        const auto doc = nlohmann::json::parse(answer.body, nullptr, false);
        if (answer.status == 201 && doc.is_object() && doc.contains("boards") &&
            doc["boards"].is_array())
            for (const auto& board : doc["boards"])
                if (board.is_string()) Refresh(board.get<std::string>());
    } else {
        lastSent = Sent::REFUSED;
        lastProblem = code.empty() ? std::to_string(answer.status) : code;
        engine::LogWarning("全球排行：成绩未被接受（" + lastProblem + "）");
    }
    Changed();
}

void OnlineSystem::Refresh(const std::string& board)
{
    if (!Ins || !Http()) return;
    // Creates the view on first use. Rows from an earlier answer stay in it while the new one is
    // awaited.
    BoardView& view = Ins->boards[board];
    view.Now = BoardView::State::LOADING;
    Ins->Changed();
    if (!Enabled() || Server().empty()) {
        view.Now = BoardView::State::FAILED;
        view.Problem = Server().empty() ? "未设置服务器地址" : "全球排行未开启";
        return;
    }
    auto& http = engine::Engine::Current().GetHttp();
    // The board's name is captured by value, since the caller's string may be gone when the answer
    // comes.
    http.Send(ScoreServer::Top(Server(), board, TopRows),
              [board](const engine::HttpResponse& answer) {
                  if (Ins) Ins->OnTop(board, answer);
              });
    // Read directly rather than through MyIdentity, so that looking at a board does not create a
    // player. Without an id there is no rank to ask for.
    const std::string player = Text(PlayerKey);
    if (!player.empty())
        http.Send(ScoreServer::Rank(Server(), board, player),
                  [board](const engine::HttpResponse& answer) {
                      if (Ins) Ins->OnRank(board, answer);
                  });
}

const BoardView* OnlineSystem::View(const std::string& board)
{
    if (!Ins) return nullptr;
    const auto it = Ins->boards.find(board);
    // Null means the board has not been asked for. SetEnabled and SetServer clear the map, so the
    // pointer must not be held across them.
    return it == Ins->boards.end() ? nullptr : &it->second;
}

void OnlineSystem::OnTop(const std::string& board, const engine::HttpResponse& answer)
{
    BoardView& view = boards[board];
    const auto rows = answer.status == 200 ? ScoreServer::ReadTop(answer.body) : std::nullopt;
    // A failure leaves the rows of the last good answer in Top and changes only the state and the
    // message.
    if (!rows) {
        view.Now = BoardView::State::FAILED;
        view.Problem = answer.Answered()
                           ? "服务器暂时无法提供排行（" + std::to_string(answer.status) + "）"
                           : "连不上服务器";
    } else {
        view.Now = BoardView::State::SHOWN;
        view.Top = *rows;
        const std::string me = Text(PlayerKey);
        for (auto& row : view.Top)
            row.Mine = !me.empty() && row.Player == me;
        view.Problem.clear();
    }
    Changed();
}

void OnlineSystem::OnRank(const std::string& board, const engine::HttpResponse& answer)
{
    BoardView& view = boards[board];
    const auto standing = answer.status == 200 ? ScoreServer::ReadRank(answer.body) : std::nullopt;
    // A failed request reads the same as not being on the board, with zeros throughout. The view's
    // state is left alone, because OnTop decides whether the board is shown.
    view.MyRank = standing ? standing->rank : 0;
    view.Of = standing ? standing->of : 0;
    view.MyScore = standing ? standing->score : 0;
    Changed();
}
