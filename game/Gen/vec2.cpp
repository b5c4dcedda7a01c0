#include "Gen/vec2.h"

#include "Gen/ByteBuf.h"
#include "Gen/TextFormat.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
vec2::vec2(ByteBuf& buf) : X(buf.ReadFloat()), Y(buf.ReadFloat()) {}

std::string vec2::ToString() const
{
    return "{ x:" + TextFormat::Float(X) + ",y:" + TextFormat::Float(Y) + ",}";
}

} // namespace cfg
