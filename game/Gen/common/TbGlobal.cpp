/*
 * Reads a row count, then the one row it allows.
 */
#include "Gen/common/TbGlobal.h"

#include "Gen/ByteBuf.h"
#include "Gen/SerializationError.h"

namespace cfg::common {

TbGlobal::TbGlobal(ByteBuf& buf)
{
    // Zero rows also throw: the accessors need a row.
    if (buf.ReadSize() != 1) throw SerializationError("table mode=one, but size != 1");
    _data = GlobalConfig::DeserializeGlobalConfig(buf);
}

} // namespace cfg::common
