#pragma once

#include "Son/Core/Number.h"
#include "Son/Core/Output.h"
#include "Son/Core/Snippet.h"
#include "Son/Object/IObj.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace Son {

// One public field of a registered data class, as the writer and the reader reach it.
// The functions are instantiated per member by ClassType, so no call goes through a
// type-erased wrapper.
class SonField {
public:
    std::string Name;
    // The field's name as the writer puts it before the value: quoted, then a colon.
    std::string Prefix;
    // What the writer puts before the value: Prefix after the "{" that opens the object, for
    // the first field, or after the "," that ends the field before.
    Snippet Lead;
    // "Type.Field", for error messages.
    std::string Where;
    // A file may lack the field (one written before the field existed); reading it then
    // leaves the member as the class initialises it.
    bool Optional = false;
    // Writes Lead, then the field's value.
    void (*Write)(Output& out, const void* object, int depth, const SonField& self) = nullptr;
    // Sets the field from the value tree `value` describes (see Util::ToObject and Fit).
    void (*Set)(void* object, const ObjPtr& value, const SonField& self) = nullptr;
    // Sets the field from an already converted value (see Fit).
    void (*Assign)(void* object, std::any&& value, const SonField& self) = nullptr;
    // Set the field from a value of exactly the field's type, which is most of what a save
    // file holds; false, with nothing changed, for a field of any other type, which then
    // goes through Assign.
    bool (*SetInt)(void* object, int32_t value) = nullptr;
    bool (*SetText)(void* object, std::string_view value) = nullptr;
    // Sets a numeric field from a number literal as exactly as the field holds it (see
    // Fit::FromNumber); false, with nothing changed, for a field that is not numeric.
    bool (*SetNumber)(void* object, const Number& value, const SonField& self) = nullptr;
    std::any (*Get)(const void* object) = nullptr;
};

} // namespace Son
