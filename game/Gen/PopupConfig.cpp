#include "Gen/PopupConfig.h"

#include "Gen/ByteBuf.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
PopupConfig::PopupConfig(ByteBuf& buf)
    : Id(buf.ReadInt()), Title(buf.ReadString()), Content(buf.ReadString())
{
}

std::shared_ptr<const PopupConfig> PopupConfig::DeserializePopupConfig(ByteBuf& buf)
{
    return std::make_shared<const PopupConfig>(buf);
}

std::string PopupConfig::ToString() const
{
    return "{ id:" + std::to_string(Id) + ",title:" + Title + ",content:" + Content + ",}";
}

} // namespace cfg
