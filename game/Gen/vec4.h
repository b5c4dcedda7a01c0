#pragma once

#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// A small value type for tables that carry 4-component vectors; copied by value.
class vec4 {
public:
    vec4() = default;
    explicit vec4(ByteBuf& buf);
    static vec4 Deserializevec4(ByteBuf& buf) { return vec4(buf); }

    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;
};

} // namespace cfg
