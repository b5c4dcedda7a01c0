#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace cfg {

// Get or the indexer asked for an Id the table does not hold. Callers that may miss use
// GetOrDefault instead.
class KeyNotFoundError : public std::out_of_range {
public:
    KeyNotFoundError(const std::string& table, int32_t key)
        : std::out_of_range(table + ": no row with Id=" + std::to_string(key)), key(key)
    {
    }

    int32_t Key() const { return key; }

private:
    int32_t key = 0;
};

} // namespace cfg
