/*
 * Describes a vector type to the TypeRegistry so that lists can be created, grown, written and
 * walked without knowing their element type. Register stores functions that cast a void pointer
 * back to the list. Elements arrive either through Append, which fits a std::any, or through
 * AppendObject, which takes a shared object directly when its type matches exactly. In the text
 * the type name stands as the last item of the array.
 */
#pragma once

#include "Son/Core/Fit.h"
#include "Son/Core/SonType.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Writer.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Son {

// Registers a list type L (a std::vector of elements) under `fullName`:
//     Son::ListType<ActorList>::Register("List<Actor>");
// Read back, every element must fit L's element type (see Fit).
template <class L> class ListType {
public:
    static void Register(std::string fullName)
    {
        SonType type;
        type.Kind = TypeKind::List;
        type.Held = typeid(std::shared_ptr<L>);
        // Each element leaves ", " behind, so the name follows directly: [1, 2, "List<int>"], or
        // just ["List<int>"] for an empty list.
        type.Tail = Writer::Quoted(fullName) + "]";
        type.FullName = std::move(fullName);
        type.Create = [] { return std::any(std::make_shared<L>()); };
        type.Make = []() -> std::shared_ptr<void> { return std::make_shared<L>(); };
        type.Box = [](std::shared_ptr<void>&& object) {
            return std::any(std::static_pointer_cast<L>(std::move(object)));
        };
        type.Object = [](std::any& instance) -> void* {
            return std::any_cast<std::shared_ptr<L>&>(instance).get();
        };
        type.ObjectOf = [](const std::any& value) -> const void* {
            return std::any_cast<const std::shared_ptr<L>&>(value).get();
        };
        type.Write = &Write;
        type.Append = &Append;
        // The count is of elements still to come, so it is added to those already present.
        type.Reserve = [](void* object, size_t count) {
            auto& list = *static_cast<L*>(object);
            list.reserve(list.size() + count);
        };
        type.AppendObject = &AppendObject;
        type.Contents = &Contents;
        TypeRegistry::Ins().Add(std::move(type));
    }

private:
    // list = "[" { value ", " } type-name "]"
    static void Write(Output& out, const void* object, int depth, const SonType& self)
    {
        const L& list = *static_cast<const L*>(object);
        out.Append('[');
        // Measured after the bracket, so the first entry's size covers its value and separator.
        // With 40 bytes and 100 elements, the loop asks for 40 * (100 + 25) = 5000 bytes, a
        // quarter spare for longer entries.
        const size_t start = out.Size();
        for (size_t i = 0; i < list.size(); ++i) {
            Writer::Write(out, list[i], depth);
            out.Append(", ");
            // A long leaderboard would regrow the text a dozen times; the first entry
            // tells how much room the rest will take.
            if (i == 0) out.Reserve((out.Size() - start) * (list.size() + list.size() / 4));
        }
        out.Append(self.Tail);
    }

    // A misfit throws before push_back, so the list keeps the elements it had.
    static void Append(void* object, std::any&& element, const SonType& self)
    {
        using Element = typename L::value_type;
        static_cast<L*>(object)->push_back(Fit::To<Element>(std::move(element), self.FullName));
    }

    // Here type describes the element, not the list. True means the element was moved into the
    // list; false leaves it with the caller, as for lists whose elements are not shared_ptr.
    static bool AppendObject(void* object, std::shared_ptr<void>& element, const SonType& type)
    {
        using Element = typename L::value_type;
        if constexpr (IsSharedPtr<Element>::value) {
            // The cast below checks nothing at run time, so the held type must be exactly the
            // list's element type.
            if (type.Held != typeid(Element)) return false;
            static_cast<L*>(object)->push_back(
                std::static_pointer_cast<typename Element::element_type>(std::move(element)));
            return true;
        } else {
            return false;
        }
    }

    template <class T> struct IsSharedPtr : std::false_type {
    };
    template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
    };

    // List elements have no key, so the first half of each pair is an empty std::any; the second
    // is a copy of the element, which for a shared_ptr shares the object.
    static SonType::Children Contents(const void* object, const SonType&)
    {
        SonType::Children contents;
        for (const auto& element : *static_cast<const L*>(object)) {
            contents.emplace_back(std::any(), std::any(element));
        }
        return contents;
    }
};

} // namespace Son
