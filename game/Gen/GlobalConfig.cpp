#include "Gen/GlobalConfig.h"

#include "Gen/ByteBuf.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
GlobalConfig::GlobalConfig(ByteBuf& buf) : Money(buf.ReadInt()), Debt(buf.ReadInt()) {}

std::shared_ptr<const GlobalConfig> GlobalConfig::DeserializeGlobalConfig(ByteBuf& buf)
{
    return std::make_shared<const GlobalConfig>(buf);
}

std::string GlobalConfig::ToString() const
{
    return "{ money:" + std::to_string(Money) + ",debt:" + std::to_string(Debt) + ",}";
}

} // namespace cfg
