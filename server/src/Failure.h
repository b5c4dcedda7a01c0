#pragma once

#include <string>

namespace Server {

// Why a request was refused: the HTTP status, a stable code clients can act on, and a line
// for people.
struct Failure {
    int status = 400;
    std::string code;
    std::string message;
};

} // namespace Server
