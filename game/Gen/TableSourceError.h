#pragma once

#include <stdexcept>
#include <string>

namespace cfg {

// A table source the generator refuses, with where and why, so that the build log points
// at the line to fix.
class TableSourceError : public std::runtime_error {
public:
    TableSourceError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), file(file),
          line(line), reason(reason)
    {
    }

    const std::string& File() const { return file; }
    int Line() const { return line; }
    const std::string& Reason() const { return reason; }

private:
    std::string file;
    int line = 0;
    std::string reason;
};

} // namespace cfg
