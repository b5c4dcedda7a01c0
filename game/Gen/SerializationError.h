#pragma once

#include <stdexcept>
#include <string>

namespace cfg {

// Raised by the byte buffer when a read would run past the end of the file, and by the
// global table when its file does not hold exactly one row or a value of it is out of range.
class SerializationError : public std::runtime_error {
public:
    explicit SerializationError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace cfg
