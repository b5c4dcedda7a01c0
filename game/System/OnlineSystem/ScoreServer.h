#pragma once

#include "System/OnlineSystem/BoardRow.h"

#include "Model/Game.h"
#include "Model/RulesetKind.h"

#include "engine/net/HttpRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The score server's API, version 1, as requests and the answers read back; no state and
// no network here (OnlineSystem sends them).
class ScoreServer {
public:
    // Where a submission goes: what the player entered, without its trailing "/".
    static engine::HttpRequest Submit(const std::string& server, std::string body);
    static engine::HttpRequest Top(const std::string& server, const std::string& board, int n);
    static engine::HttpRequest Rank(const std::string& server, const std::string& board,
                                    const std::string& player);

    // The JSON of a finished game: its ruleset, seed and actions, which the server plays
    // again, with the score that replay must reach. `date` marks a daily entry.
    static std::string SubmitBody(const Model::Game& game, const std::string& name,
                                  const std::string& player, const std::string& token,
                                  const std::string& date);
    // The board names the server keys its ranks by.
    static std::string DailyBoard(Model::RulesetKind kind, const std::string& date);
    static std::string AllBoard(Model::RulesetKind kind);

    // The rows of a /v1/top answer; none when it does not read as one.
    static std::optional<std::vector<BoardRow>> ReadTop(const std::string& body);
    struct Standing {
        int64_t rank = 0;
        int64_t of = 0;
        int32_t score = 0;
    };
    static std::optional<Standing> ReadRank(const std::string& body);
    // The "error" code of a refusal, or "" when the body has none.
    static std::string ErrorCode(const std::string& body);
    // Whether a status means "try again later" rather than "never": no answer, a flood
    // limit, a store that is away, or a server that failed.
    static bool Retry(int status);
};
