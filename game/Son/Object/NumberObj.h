#pragma once

#include "Son/Core/Number.h"
#include "Son/Object/IObj.h"

namespace Son {

// A number, kept as exactly as each typed slot needs it (see Number).
class NumberObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::Number;

    NumberObj() : IObj(ClassKind) {}
    explicit NumberObj(const Number& value) : IObj(ClassKind), Value(value) {}

    Number Value;
};

} // namespace Son
