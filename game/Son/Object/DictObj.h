#pragma once

#include "Son/Object/IObj.h"

#include <utility>
#include <vector>

namespace Son {

// A dictionary whose keys are compared by identity, entries in insertion (text) order.
// Two string keys with the same text are two entries; the shared values can be a key
// only once.
class DictObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::Dict;
    using Entry = std::pair<ObjPtr, ObjPtr>;

    DictObj() : IObj(ClassKind) {}

    // Adds an entry; false, with nothing added, when the key object is already a key.
    bool Add(ObjPtr key, ObjPtr value);

    std::vector<Entry> Value;
};

} // namespace Son
