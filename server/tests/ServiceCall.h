#pragma once

// What the tests that run against a live server share: the shipped rules, the services'
// addresses from the environment with_services.sh sets, and one HTTP call whose answer is
// its status and JSON body (status 0 when nothing answered).

#include "Model/RulesetFiles.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

namespace ServiceCall {

inline const Model::Ruleset& Rules()
{
    static const Model::Ruleset rules =
        Model::RulesetFiles::Load({FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES});
    return rules;
}

inline std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct Answer {
    int status = 0;
    nlohmann::json body;
};

// `method` is "POST" (with `body`) or "GET"; a connect timeout of 0 leaves the library's own.
inline Answer Call(const std::string& url, const std::string& method, const std::string& path,
                   const std::string& body, int readSeconds, int connectSeconds = 0)
{
    httplib::Client client(url);
    if (connectSeconds > 0) client.set_connection_timeout(connectSeconds, 0);
    client.set_read_timeout(readSeconds, 0);
    const auto res = method == "POST" ? client.Post(path.c_str(), body, "application/json")
                                      : client.Get(path.c_str());
    if (!res) return {};
    return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
}

} // namespace ServiceCall
