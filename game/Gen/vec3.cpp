#include "Gen/vec3.h"

#include "Gen/ByteBuf.h"
#include "Gen/TextFormat.h"

namespace cfg {

// Member initialisers run in declaration order, which is the order of the bytes.
vec3::vec3(ByteBuf& buf) : X(buf.ReadFloat()), Y(buf.ReadFloat()), Z(buf.ReadFloat()) {}

std::string vec3::ToString() const
{
    return "{ x:" + TextFormat::Float(X) + ",y:" + TextFormat::Float(Y) +
           ",z:" + TextFormat::Float(Z) + ",}";
}

} // namespace cfg
