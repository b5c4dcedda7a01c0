#pragma once

#include "Son/Core/Arena.h"
#include "Son/Core/Output.h"
#include "Son/Core/Snippet.h"
#include "Son/Core/SonField.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Son {

// How a registered type takes part in Son text: a list gets its type name as last
// element, a dictionary and a data class a last "FullName" entry.
enum class TypeKind { List, Dict, Class };

// What the writer and the reader know of one registered type T. Values of registered types
// are always held by std::shared_ptr<T>, as the game shares them by reference; `Object`
// and `ObjectOf` reach the T inside such a pointer held by a std::any.
class SonType {
public:
    using Children = std::vector<std::pair<std::any, std::any>>;

    std::string FullName;
    TypeKind Kind = TypeKind::Class;
    // typeid(std::shared_ptr<T>), the type a std::any holds for a value of T.
    std::type_index Held = typeid(void);
    // The text that closes a written value: the quoted type name and "]" for a list, the
    // "FullName" entry and "}" otherwise.
    std::string Tail;
    // Data classes: what the writer puts after the last field's value, "," then Tail ("{"
    // then Tail for a class without fields).
    Snippet Close;

    std::any (*Create)() = nullptr;
    // The same new T without a std::any around it, and the std::any Create would have given
    // for it: the one-pass reader makes a leaderboard's entries this way, one allocation each.
    std::shared_ptr<void> (*Make)() = nullptr;
    // Data classes: Make's T placed in `arena` (Arena::Make), so that a leaderboard's
    // entries are not a heap allocation, a control block and a free each. The arena's
    // memory goes back when the last object placed in it is gone.
    std::shared_ptr<void> (*MakeIn)(const std::shared_ptr<Arena>& arena) = nullptr;
    std::any (*Box)(std::shared_ptr<void>&& object) = nullptr;
    void* (*Object)(std::any& instance) = nullptr;
    // The T held by `value`, or null when the pointer is null.
    const void* (*ObjectOf)(const std::any& value) = nullptr;
    // Writes the T at `object`; `depth` counts the containers it is one of the contents of.
    void (*Write)(Output& out, const void* object, int depth, const SonType& self) = nullptr;
    // Lists: appends one converted element. Dictionaries: adds one converted entry.
    void (*Append)(void* object, std::any&& element, const SonType& self) = nullptr;
    void (*Add)(void* object, std::any&& key, std::any&& value, const SonType& self) = nullptr;
    // Lists: room for `count` more elements.
    void (*Reserve)(void* object, size_t count) = nullptr;
    // Lists: appends a made object of type `type` (see Make) when it is exactly the element
    // type; false, with nothing changed, otherwise, and the caller goes through Append.
    bool (*AppendObject)(void* object, std::shared_ptr<void>& element,
                         const SonType& type) = nullptr;
    // The contents for people to look at: list elements with empty keys, dictionary
    // entries, or field names (as strings) with their values.
    Children (*Contents)(const void* object, const SonType& self) = nullptr;
    std::vector<SonField> Fields;
};

} // namespace Son
