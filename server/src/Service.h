#pragma once

#include "Limits.h"
#include "Model/Ruleset.h"
#include "Ranks.h"
#include "Store.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace Server {

// The API, version 1, on an HTTP server: every answer is JSON, every refusal an error
// status with a code. Holds nothing between requests that another instance would need.
class Service {
public:
    Service(std::map<std::string, Model::Ruleset> rulesets, Store& store, Ranks& ranks,
            Limits limits);

    void Route(httplib::Server& http) const;

    // The days (since 1970-01-01) a daily challenge is open on at `unixSeconds`: somewhere
    // on Earth it is that date.
    static std::pair<int64_t, int64_t> OpenDays(int64_t unixSeconds);
    static std::string DateOf(int64_t dayNumber);
    // The client's address: the peer's, or, when the peer is one of `trusted`, the last
    // address in X-Forwarded-For that is not itself a trusted proxy (each proxy appends
    // the address it was reached from, so the ones to the left are the client's word).
    static std::string ClientAddress(const std::string& peer, const std::string& forwardedFor,
                                     const std::vector<std::string>& trusted);
    // The per-player flood counter's key: the player with a digest of the token offered,
    // so games sent under another player's id with a wrong token fill their own counter,
    // not the real player's (the token itself is checked against the record only later,
    // after the replay, where it costs a database round trip).
    static std::string PlayerRateKey(const std::string& player, const std::string& token);

private:
    void RankAgain(const std::string& replaySha256) const;

    std::map<std::string, Model::Ruleset> rulesets_;
    Store& store_;
    Ranks& ranks_;
    Limits limits_;
};

} // namespace Server
