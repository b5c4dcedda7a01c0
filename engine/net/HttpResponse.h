#pragma once

#include <string>

namespace engine {

// What came back. Status 0 means no answer at all (no route, refused, timed out, an
// address that does not parse): `error` then says which, and the caller may try later.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;

    bool Answered() const { return status != 0; }
};

} // namespace engine
