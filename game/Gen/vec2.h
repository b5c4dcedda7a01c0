#pragma once

#include <string>

namespace cfg {

class ByteBuf;
class Tables;

// A small value type for tables that carry 2-component vectors; copied by value.
class vec2 {
public:
    vec2() = default;
    explicit vec2(ByteBuf& buf);
    static vec2 Deserializevec2(ByteBuf& buf) { return vec2(buf); }

    void ResolveRef(const Tables&) const {}
    std::string ToString() const;

    float X = 0;
    float Y = 0;
};

} // namespace cfg
