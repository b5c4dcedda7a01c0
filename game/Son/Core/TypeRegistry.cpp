/*
 * Keeps each registered type once and finds it through two indexes, by held C++ type and by full
 * name, which point at the same stored entry.
 */
#include "Son/Core/TypeRegistry.h"

#include <stdexcept>

namespace Son {

TypeRegistry& TypeRegistry::Ins()
{
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(SonType type)
{
    // Both indexes are checked before anything is stored, so a refused type leaves the registry
    // unchanged.
    if (byName.count(type.FullName) != 0 || byType.count(type.Held) != 0) {
        throw std::invalid_argument("Son type registered twice: " + type.FullName);
    }
    const SonType& added = types.emplace_back(std::move(type));
    byType.emplace(added.Held, &added);
    byName.emplace(added.FullName, &added);
}

const SonType* TypeRegistry::Find(std::type_index held) const
{
    const auto found = byType.find(held);
    return found == byType.end() ? nullptr : found->second;
}

const SonType* TypeRegistry::Find(std::string_view fullName) const
{
    const auto found = byName.find(fullName);
    return found == byName.end() ? nullptr : found->second;
}

} // namespace Son
