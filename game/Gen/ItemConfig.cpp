/*
 * Reads, writes and prints one row of the goods table. The constructor and Serialize must keep the
 * same field order, because the bytes carry no field names or markers that could reveal a
 * mismatch.
 */
#include "Gen/ItemConfig.h"

#include "Gen/ByteBuf.h"
#include "Gen/TextFormat.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
ItemConfig::ItemConfig(ByteBuf& buf)
    : Id(buf.ReadInt()), Name(buf.ReadString()), Price(buf.ReadInt()), AddPrice(buf.ReadInt()),
      IsInit(buf.ReadBool()), IsIllegal(buf.ReadBool())
{
}

std::shared_ptr<const ItemConfig> ItemConfig::DeserializeItemConfig(ByteBuf& buf)
{
    return std::make_shared<const ItemConfig>(buf);
}

void ItemConfig::Serialize(ByteBuf& buf, const Fields& row)
{
    buf.WriteInt(row.Id);
    buf.WriteString(row.Name);
    buf.WriteInt(row.Price);
    buf.WriteInt(row.AddPrice);
    buf.WriteBool(row.IsInit);
    buf.WriteBool(row.IsIllegal);
}

void ItemConfig::Serialize(ByteBuf& buf) const
{
    // The braces fill Fields by position. Price and AddPrice share a type, so swapping them would
    // still compile and write wrong rows.
    Serialize(buf, {Id, Name, Price, AddPrice, IsInit, IsIllegal});
}

std::string ItemConfig::ToString() const
{
    return "{ id:" + std::to_string(Id) + ",name:" + Name + ",price:" + std::to_string(Price) +
           ",addPrice:" + std::to_string(AddPrice) + ",isInit:" + TextFormat::Bool(IsInit) +
           ",isIllegal:" + TextFormat::Bool(IsIllegal) + ",}";
}

} // namespace cfg
