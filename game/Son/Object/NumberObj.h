#pragma once

#include "Son/Object/IObj.h"

namespace Son {

// A number. Every number of the format is a 32-bit float, integral or not.
class NumberObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::Number;

    NumberObj() : IObj(ClassKind) {}
    explicit NumberObj(float value) : IObj(ClassKind), Value(value) {}

    float Value = 0.0f;
};

} // namespace Son
