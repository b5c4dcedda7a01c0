#pragma once

#include <stdexcept>
#include <string>

namespace Son {

// Base of the errors Son raises to its callers; SonUtility turns every one of them into a
// log line and a default value, so a damaged save file never escapes as an exception.
class SonError : public std::runtime_error {
public:
    explicit SonError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Son
