#pragma once

#include "Gen/RecordBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// One good of the catalogue. The market rolls each day's price between Price and
// Price + AddPrice - 1; IsInit keeps a good in or out of a game.
class ItemConfig : public RecordBase {
public:
    // One row's values, for writing a table by hand (tests, the fuzzer's round trip).
    struct Fields {
        int32_t Id = 0;
        std::string Name;
        int32_t Price = 0;
        int32_t AddPrice = 0;
        bool IsInit = false;
        bool IsIllegal = false;
    };

    explicit ItemConfig(ByteBuf& buf);
    static std::shared_ptr<const ItemConfig> DeserializeItemConfig(ByteBuf& buf);
    // The bytes the constructor reads, in its order.
    static void Serialize(ByteBuf& buf, const Fields& row);
    void Serialize(ByteBuf& buf) const;

    void ResolveRef(const Tables&) const {}
    std::string ToString() const override;

    int32_t Id = 0;
    std::string Name;
    int32_t Price = 0;
    int32_t AddPrice = 0;
    bool IsInit = false;
    bool IsIllegal = false;
};

} // namespace cfg
