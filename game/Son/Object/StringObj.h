#pragma once

#include "Son/Object/IObj.h"

#include <string>

namespace Son {

// A string, with the escapes of the text already turned back.
class StringObj : public IObj {
public:
    static constexpr ObjKind ClassKind = ObjKind::String;

    StringObj() : IObj(ClassKind) {}
    explicit StringObj(std::string value) : IObj(ClassKind), Value(std::move(value)) {}

    std::string Value;
};

} // namespace Son
