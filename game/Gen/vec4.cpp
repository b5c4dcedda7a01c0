#include "Gen/vec4.h"

#include "Gen/ByteBuf.h"
#include "Gen/TextFormat.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
vec4::vec4(ByteBuf& buf)
    : X(buf.ReadFloat()), Y(buf.ReadFloat()), Z(buf.ReadFloat()), W(buf.ReadFloat())
{
}

std::string vec4::ToString() const
{
    return "{ x:" + TextFormat::Float(X) + ",y:" + TextFormat::Float(Y) +
           ",z:" + TextFormat::Float(Z) + ",w:" + TextFormat::Float(W) + ",}";
}

} // namespace cfg
