#pragma once

#include <cstdint>
#include <string>

namespace cfg {

// Base of every table row. The type id tells row kinds apart without run-time type
// information; the text form is what the dump tool and the logs show.
class RecordBase {
public:
    virtual ~RecordBase() = default;

    virtual int32_t GetTypeId() const = 0;
    virtual std::string ToString() const = 0;

protected:
    RecordBase() = default;
    RecordBase(const RecordBase&) = default;
    RecordBase& operator=(const RecordBase&) = default;
};

} // namespace cfg
