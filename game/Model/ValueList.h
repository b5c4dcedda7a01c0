/*
 * Describes a vector of values to the Son type registry through a set of type-erased callbacks.
 * Readers make a list, reserve room and append to it; writers walk it and hand each element to the
 * element type's own description. The vector itself is held by a shared pointer, and each callback
 * casts the erased pointer back to that one list type. T has to be registered under its shared
 * pointer type before elements are written.
 */
#pragma once

#include "Son/Core/ConversionError.h"
#include "Son/Core/Fit.h"
#include "Son/Core/SonType.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Writer.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Model {

// Registers std::vector<T> of a registered data class T as a Son list whose elements are
// held by value, so that a game's goods and journal are one block each rather than one
// allocation an element. The text is that of a list of shared T: readers and writers of
// either form meet in the same file.
template <class T> class ValueList {
public:
    using List = std::vector<T>;

    static void Register(std::string fullName)
    {
        Son::SonType type;
        type.Kind = Son::TypeKind::List;
        type.Held = typeid(std::shared_ptr<List>);
        // Must come before the move below, which leaves fullName without a dependable value.
        type.Tail = Son::Writer::Quoted(fullName) + "]";
        type.FullName = std::move(fullName);
        type.Create = [] { return std::any(std::make_shared<List>()); };
        type.Make = []() -> std::shared_ptr<void> { return std::make_shared<List>(); };
        // The static cast checks nothing, so the object must be one that Make created for this
        // same type.
        type.Box = [](std::shared_ptr<void>&& object) {
            return std::any(std::static_pointer_cast<List>(std::move(object)));
        };
        type.Object = [](std::any& instance) -> void* {
            return std::any_cast<std::shared_ptr<List>&>(instance).get();
        };
        type.ObjectOf = [](const std::any& value) -> const void* {
            return std::any_cast<const std::shared_ptr<List>&>(value).get();
        };
        type.Write = &Write;
        type.Append = &Append;
        type.Reserve = [](void* object, size_t count) {
            auto& list = *static_cast<List*>(object);
            // Counts from the present size, since reserve takes a total: 3 elements held and 5 to
            // come ask for 8.
            list.reserve(list.size() + count);
        };
        type.AppendObject = &AppendObject;
        type.Contents = &Contents;
        Son::TypeRegistry::Ins().Add(std::move(type));
    }

private:
    static const Son::SonType& ElementType()
    {
        // Looked up once and kept for the program's life, so a lookup made before T is registered
        // would not be repeated.
        static const Son::SonType* const type =
            Son::TypeRegistry::Ins().Find(typeid(std::shared_ptr<T>));
        return *type;
    }

    static void Write(Son::Output& out, const void* object, int depth, const Son::SonType& self)
    {
        const List& list = *static_cast<const List*>(object);
        out.Append('[');
        for (const T& element : list) {
            Son::Writer::WriteObject(out, &element, ElementType(), depth);
            // The separator follows the last element too, because the type name in the tail comes
            // after it. An empty list is just the bracket and the tail.
            out.Append(", ");
        }
        out.Append(self.Tail);
    }

    static void Append(void* object, std::any&& element, const Son::SonType& self)
    {
        const auto shared = Son::Fit::To<std::shared_ptr<T>>(std::move(element), self.FullName);
        // A list of values has no way to hold a null element, so one is refused rather than
        // skipped.
        if (!shared) throw Son::ConversionError(self.FullName + " 里有空的元素");
        static_cast<List*>(object)->push_back(*shared);
    }

    static bool AppendObject(void* object, std::shared_ptr<void>& element, const Son::SonType& type)
    {
        // False leaves the element untouched, so the caller can still pass it to Append, which
        // tries a conversion.
        if (type.Held != typeid(std::shared_ptr<T>) || !element) return false;
        static_cast<List*>(object)->push_back(*static_cast<const T*>(element.get()));
        return true;
    }

    static Son::SonType::Children Contents(const void* object, const Son::SonType&)
    {
        Son::SonType::Children contents;
        for (const T& element : *static_cast<const List*>(object))
            contents.emplace_back(std::any(), std::any(std::make_shared<T>(element)));
        return contents;
    }
};

} // namespace Model
