#pragma once

#include <any>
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
    void (*Write)(std::string& out, const void* object, int depth) = nullptr;
    // Sets the field from a converted value; `where` names the field in error messages.
    void (*Set)(void* object, std::any&& value, std::string_view where) = nullptr;
    std::any (*Get)(const void* object) = nullptr;
};

} // namespace Son
