#pragma once

#include <stdexcept>
#include <string>

namespace cfg {

// A table file could not be loaded or decoded. Carries the file name (as handed to the
// loader, e.g. "item_tbitem") and the reason, so that start-up can report which file is
// broken instead of going on with half the configuration.
class TableLoadError : public std::runtime_error {
public:
    TableLoadError(const std::string& file, const std::string& reason)
        : std::runtime_error("table file " + file + ": " + reason), file(file), reason(reason)
    {
    }

    const std::string& File() const { return file; }
    const std::string& Reason() const { return reason; }

private:
    std::string file;
    std::string reason;
};

} // namespace cfg
