#pragma once

#include "Son/Object/IObj.h"

namespace Son {

// The null value. The parser always hands out the one shared instance.
class NullObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::Null;
    static const std::shared_ptr<NullObj> Ins;

    NullObj() : IObj(ClassKind) {}
};

} // namespace Son
