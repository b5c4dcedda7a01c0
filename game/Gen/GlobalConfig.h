#pragma once

#include "Gen/RecordBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// The start values of a game: the one row of the global table.
class GlobalConfig : public RecordBase {
public:
    explicit GlobalConfig(ByteBuf& buf);
    static std::shared_ptr<const GlobalConfig> DeserializeGlobalConfig(ByteBuf& buf);

    void ResolveRef(const Tables&) const {}
    std::string ToString() const override;

    int32_t Money = 0;
    int32_t Debt = 0;
};

} // namespace cfg
