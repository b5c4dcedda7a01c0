#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cfg {

// Two rows of one keyed table share an Id; the table refuses to be built.
class DuplicateKeyError : public std::runtime_error {
public:
    DuplicateKeyError(const std::string& table, int32_t key)
        : std::runtime_error(table + ": duplicate key Id=" + std::to_string(key)), key(key)
    {
    }

    int32_t Key() const { return key; }

private:
    int32_t key = 0;
};

} // namespace cfg
