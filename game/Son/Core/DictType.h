/*
 * Describes a map type to the TypeRegistry so that it can be created, filled, written and listed
 * through void pointers. Register builds the whole SonType in one call, and the private functions
 * it stores cast the pointer back to the map. Written entries each end in a comma, and the type
 * tag follows them as the last entry.
 */
#pragma once

#include "Son/Core/DuplicateKeyError.h"
#include "Son/Core/Fit.h"
#include "Son/Core/SonType.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/WriteError.h"
#include "Son/Core/Writer.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Son {

// Registers a dictionary type M (an OrderedMap) under `fullName`:
//     Son::DictType<SaveMap>::Register("Dictionary<string,any>");
// Read back, keys and values must fit M's key and value types (see Fit), and an equal key
// met twice is a DuplicateKeyError.
template <class M> class DictType {
public:
    static void Register(std::string fullName)
    {
        SonType type;
        type.Kind = TypeKind::Dict;
        type.Held = typeid(std::shared_ptr<M>);
        // No leading comma is needed, since each entry leaves one behind. A single entry gives
        // {"a":1,"FullName":"..."} and an empty map {"FullName":"..."}.
        type.Tail = "\"FullName\":" + Writer::Quoted(fullName) + "}";
        type.FullName = std::move(fullName);
        type.Create = [] { return std::any(std::make_shared<M>()); };
        type.Make = []() -> std::shared_ptr<void> { return std::make_shared<M>(); };
        type.Box = [](std::shared_ptr<void>&& object) {
            return std::any(std::static_pointer_cast<M>(std::move(object)));
        };
        type.Object = [](std::any& instance) -> void* {
            return std::any_cast<std::shared_ptr<M>&>(instance).get();
        };
        type.ObjectOf = [](const std::any& value) -> const void* {
            return std::any_cast<const std::shared_ptr<M>&>(value).get();
        };
        type.Write = &Write;
        type.Add = &Add;
        type.Contents = &Contents;
        TypeRegistry::Ins().Add(std::move(type));
    }

private:
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;

    // dict = "{" { key ":" value "," } "\"FullName\":" type-name "}"
    static void Write(Output& out, const void* object, int depth, const SonType& self)
    {
        out.Append('{');
        for (const auto& [key, value] : *static_cast<const M*>(object)) {
            // A second type tag would make the text unreadable, and the store with it.
            if constexpr (std::is_same_v<Key, std::string>) {
                // The throw comes after the brace and any earlier entries were appended, so the
                // output then holds a partial object.
                if (key == "FullName")
                    throw WriteError("无法写入: 键 FullName (" + self.FullName + ")");
            }
            Writer::Write(out, key, depth);
            out.Append(':');
            Writer::Write(out, value, depth);
            out.Append(',');
        }
        out.Append(self.Tail);
    }

    // Key and value are both fitted before the map is touched, so a misfit adds nothing. A null
    // key for a string map becomes the empty text and so equals an empty key.
    static void Add(void* object, std::any&& key, std::any&& value, const SonType& self)
    {
        Key typedKey = Fit::To<Key>(std::move(key), self.FullName);
        Value typedValue = Fit::To<Value>(std::move(value), self.FullName);
        // The key is passed without a move because the message below still needs it.
        if (!static_cast<M*>(object)->Add(typedKey, std::move(typedValue))) {
            throw DuplicateKeyError("重复的键 (" + self.FullName + ")" + KeyText(typedKey));
        }
    }

    // Only string keys are shown in the message; for other key types the type name has to do.
    static std::string KeyText(const Key& key)
    {
        if constexpr (std::is_same_v<Key, std::string>) {
            return ": " + key;
        } else {
            return "";
        }
    }

    // Entries are copies in the map's own order. A value that is already a std::any is copied as
    // it is, not wrapped in a second one.
    static SonType::Children Contents(const void* object, const SonType&)
    {
        SonType::Children contents;
        for (const auto& [key, value] : *static_cast<const M*>(object)) {
            contents.emplace_back(std::any(key), std::any(value));
        }
        return contents;
    }
};

} // namespace Son
