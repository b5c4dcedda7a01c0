#pragma once

#include "Son/Core/SonType.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Son {

// The types Son can write and recreate, found by C++ type and by the full name written
// into the text. Only registered names resolve; any other name reads back as null.
// Types register themselves from static initialisers (see ListType, DictType, ClassType),
// hence the function-local instance.
class TypeRegistry {
public:
    static TypeRegistry& Ins();

    // Adds a type; a second type with the same name or C++ type is a programming error.
    void Add(SonType type);

    const SonType* Find(std::type_index held) const;
    const SonType* Find(std::string_view fullName) const;

private:
    TypeRegistry() = default;

    // A deque keeps the entries in place, so callers may hold on to found pointers.
    std::deque<SonType> types;
    std::unordered_map<std::type_index, const SonType*> byType;
    std::map<std::string, const SonType*, std::less<>> byName;
};

} // namespace Son
