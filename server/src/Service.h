#pragma once

#include "Limits.h"
#include "Model/Ruleset.h"
#include "Ranks.h"
#include "Store.h"

#include <cstdint>
#include <map>
#include <string>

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

private:
    std::map<std::string, Model::Ruleset> rulesets_;
    Store& store_;
    Ranks& ranks_;
    Limits limits_;
};

} // namespace Server
