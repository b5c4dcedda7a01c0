#pragma once

#include <stdexcept>
#include <string>

namespace cfg {

// Raised by the byte buffer when a read would run past the end of the file, and by the
// global table when its file does not hold exactly one row.
class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace cfg
