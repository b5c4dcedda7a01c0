#pragma once

#include "Son/Object/IObj.h"

namespace Son {

// A boolean. The parser always hands out one of the two shared instances.
class BoolObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::Bool;
    static const std::shared_ptr<BoolObj> True;
    static const std::shared_ptr<BoolObj> False;

    BoolObj() : IObj(ClassKind) {}
    explicit BoolObj(bool value) : IObj(ClassKind), Value(value) {}

    bool Value = false;
};

} // namespace Son
