#pragma once

#include "Son/Object/IObj.h"

#include <vector>

namespace Son {

// A list, elements in text order.
class ListObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::List;

    ListObj() : IObj(ClassKind) {}

    std::vector<ObjPtr> Value;
};

} // namespace Son
