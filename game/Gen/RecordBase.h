#pragma once

#include <string>

namespace cfg {

// Base of every table row; its text form is what the dump tool and the logs show.
class RecordBase {
public:
    virtual ~RecordBase() = default;

    virtual std::string ToString() const = 0;

protected:
    RecordBase() = default;
    RecordBase(const RecordBase&) = default;
    RecordBase& operator=(const RecordBase&) = default;
};

} // namespace cfg
