#pragma once

#include "Gen/ItemConfig.h"
#include "Gen/KeyedTable.h"

namespace cfg::item {

// The catalogue of goods; the file order is the order of the goods on the market.
class TbItem : public KeyedTable<ItemConfig> {
public:
    explicit TbItem(ByteBuf& buf)
        : KeyedTable<ItemConfig>(buf, &ItemConfig::DeserializeItemConfig, "TbItem")
    {
    }
};

} // namespace cfg::item
