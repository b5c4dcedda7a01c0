#pragma once

#include "System/BaseSystem.h"
#include "System/OnlineSystem/BoardView.h"

#include "Model/Game.h"
#include "Model/RulesetKind.h"

#include "engine/net/HttpResponse.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The global boards and the daily challenge, for a player who has switched them on.
// Everything it keeps is in the save store, so nothing is lost between runs or while the
// server cannot be reached:
//   OnlineOn, OnlineServer   the switch (off until the player turns it on) and the address;
//   OnlinePlayer, OnlineToken this device's player, made on first use; the token proves
//                             the player to the server and is never logged or shown;
//   OnlineQueue               finished games not yet acknowledged, oldest first, one JSON
//                             body a line;
//   OnlineDaily               the day, ruleset and seed of the challenge being played.
// Update sends the oldest queued game whenever nothing is on its way, and after a failure
// waits longer each time before the next try; an answer that says "never" (a refused
// replay, a bad name) drops the game, one that says "done already" (a duplicate) too.
class OnlineSystem : public BaseSystem<OnlineSystem> {
public:
    static constexpr const char* EnabledKey = "OnlineOn";
    static constexpr const char* ServerKey = "OnlineServer";
    static constexpr const char* PlayerKey = "OnlinePlayer";
    static constexpr const char* TokenKey = "OnlineToken";
    static constexpr const char* QueueKey = "OnlineQueue";
    static constexpr const char* DailyKey = "OnlineDaily";
    // The name field's own limit on the game-over screen.
    static constexpr size_t MaxNameChars = 10;
    // A device that never reaches its server keeps this many games, dropping the oldest.
    static constexpr size_t MaxQueued = 50;
    static constexpr double FirstRetrySeconds = 2;
    static constexpr double LastRetrySeconds = 120;
    static constexpr int TopRows = 20;

    // Settings
    static bool Enabled();
    static void SetEnabled(bool on);
    static std::string Server();
    // Kept as typed, less blanks around it and a trailing "/".
    static void SetServer(std::string_view address);

    // The daily challenge
    // The local date, YYYY-MM-DD: the day the player is living, as the server reckons it
    // open while it is current anywhere.
    static std::string Today();
    static int64_t DailySeed(Model::RulesetKind kind, const std::string& date);
    // The game about to start is today's challenge of `kind`; its seed is DailySeed's.
    static int64_t BeginDaily(Model::RulesetKind kind);

    // Submissions
    // Valid UTF-8 of 1 .. MaxNameChars characters, none of them a control character: the
    // name field's rule, which the server also holds.
    static bool NameAllowed(std::string_view name);
    // Queues a finished game under `name` for the boards, as a daily entry when it is the
    // challenge BeginDaily started; nothing while switched off, nor for a game the test
    // panel has touched. The board the player will want to see, or "" when nothing was
    // queued.
    static std::string Submit(const Model::Game& finished, const std::string& name);
    static size_t Queued();
    enum class Sent { NONE, QUEUED, ACCEPTED, REFUSED };
    static Sent LastSent() { return Ins ? Ins->lastSent : Sent::NONE; }
    // The server's code for the last refusal.
    static std::string LastProblem() { return Ins ? Ins->lastProblem : std::string(); }

    // Boards
    // Asks for the top rows and the player's place on `board`.
    static void Refresh(const std::string& board);
    static const BoardView* View(const std::string& board);
    // Moves whenever anything above changes, so a screen knows to show it again.
    static uint64_t Version() { return Ins ? Ins->version : 0; }

    void Awake() override;
    void Update() override;

private:
    struct Identity {
        std::string player;
        std::string token;
    };
    static Identity MyIdentity();
    static std::vector<std::string> QueueList();
    static void StoreQueue(const std::vector<std::string>& bodies);
    void Pump();
    void OnSubmitted(const engine::HttpResponse& answer);
    void OnTop(const std::string& board, const engine::HttpResponse& answer);
    void OnRank(const std::string& board, const engine::HttpResponse& answer);
    void Changed() { ++version; }

    bool sending = false;
    double nextTry = 0;
    double retryAfter = FirstRetrySeconds;
    Sent lastSent = Sent::NONE;
    std::string lastProblem;
    // The boards of the games sent last: shown again once the server has them.
    std::vector<std::string> lastBoards;
    std::map<std::string, BoardView> boards;
    uint64_t version = 0;
};
