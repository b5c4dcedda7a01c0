#pragma once

#include <string>

namespace engine {

// One request to a web service: the whole address (scheme, host, port, path and query)
// and, for a POST, a JSON body.
struct HttpRequest {
    enum class Method { GET, POST };

    Method method = Method::GET;
    std::string url;
    std::string body;
};

} // namespace engine
