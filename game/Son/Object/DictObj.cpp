#include "Son/Object/DictObj.h"

namespace Son {

bool DictObj::Add(ObjPtr key, ObjPtr value)
{
    // A key object that is already in the dictionary is held there too, so a key held
    // only by this call is new and needs no search; the shared values never are.
    if (key.use_count() > 1) {
        for (const Entry& entry : Value) {
            if (entry.first == key) return false;
        }
    }
    Value.emplace_back(std::move(key), std::move(value));
    return true;
}

} // namespace Son
