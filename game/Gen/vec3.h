#pragma once

#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// A small value type for tables that carry 3-component vectors; copied by value.
class vec3 {
public:
    vec3() = default;
    explicit vec3(ByteBuf& buf);
    static vec3 Deserializevec3(ByteBuf& buf) { return vec3(buf); }

    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    float X = 0;
    float Y = 0;
    float Z = 0;
};

} // namespace cfg
