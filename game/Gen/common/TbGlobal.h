#pragma once

#include "Gen/GlobalConfig.h"

#include <cstdint>
#include <memory>

namespace cfg {

class ByteBuf;
class Tables;

namespace common {

// The global table: exactly one row with the start values of a game.
class TbGlobal {
public:
    explicit TbGlobal(ByteBuf& buf);

    const GlobalConfig& Data() const { return *_data; }
    int32_t Money() const { return _data->Money; }
    int32_t Debt() const { return _data->Debt; }

    void ResolveRef(const Tables& tables) const { _data->ResolveRef(tables); }

private:
    std::shared_ptr<const GlobalConfig> _data;
};

} // namespace common
} // namespace cfg
