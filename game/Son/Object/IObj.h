#pragma once

#include <cstdint>
#include <memory>

namespace Son {

// Which of the six value classes an IObj is. Readers switch on it instead of casting
// around, which keeps the conversion of large trees cheap.
enum class ObjKind : int32_t { Null, Bool, Number, String, List, Dict };

// A Son value as the parser builds it. Values belong to the tree that holds them, except
// NullObj::Ins, BoolObj::True and BoolObj::False, which are shared by every tree.
class IObj {
public:
    virtual ~IObj() = default;
    ObjKind Kind() const { return kind; }

protected:
    explicit IObj(ObjKind kind) : kind(kind) {}

private:
    ObjKind kind;
};

using ObjPtr = std::shared_ptr<IObj>;

// The value as its concrete class, or null when it is of another kind.
template <class T> T* As(const ObjPtr& obj)
{
    return obj && obj->Kind() == T::ClassKind ? static_cast<T*>(obj.get()) : nullptr;
}

} // namespace Son
