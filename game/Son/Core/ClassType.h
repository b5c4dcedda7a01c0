#pragma once

#include "Son/Core/Fit.h"
#include "Son/Core/SonField.h"
#include "Son/Core/SonType.h"
#include "Son/Core/TypeRegistry.h"
#include "Son/Core/Util.h"
#include "Son/Core/Writer.h"
#include "Son/Object/NumberObj.h"
#include "Son/Object/StringObj.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Son {

// Registers a data class C with its public fields, in declaration order:
//     Son::ClassType<Actor>("Actor").Field<&Actor::Score>("Score")
//         .Field<&Actor::Name>("Name").Register();
// C must be default-constructible; its objects are held by std::shared_ptr<C>.
template <class C> class ClassType {
public:
    explicit ClassType(std::string fullName)
    {
        type.Kind = TypeKind::Class;
        type.Held = typeid(std::shared_ptr<C>);
        // Quoted before fullName is moved away below. For the name Actor this is
        // "FullName":"Actor"} with the closing brace included.
        type.Tail = "\"FullName\":" + Writer::Quoted(fullName) + "}";
        type.FullName = std::move(fullName);
        type.Create = [] { return std::any(std::make_shared<C>()); };
        type.Make = []() -> std::shared_ptr<void> { return std::make_shared<C>(); };
        type.MakeIn = [](const std::shared_ptr<Arena>& arena) -> std::shared_ptr<void> {
            return Arena::Make<C>(arena);
        };
        // The cast back to C is unchecked, so the pointer must hold a C, as those from Make and
        // MakeIn do.
        type.Box = [](std::shared_ptr<void>&& object) {
            return std::any(std::static_pointer_cast<C>(std::move(object)));
        };
        // The result is borrowed: it lives only as long as some shared_ptr to the object does. An
        // instance holding another type throws std::bad_any_cast.
        type.Object = [](std::any& instance) -> void* {
            return std::any_cast<std::shared_ptr<C>&>(instance).get();
        };
        type.ObjectOf = [](const std::any& value) -> const void* {
            return std::any_cast<const std::shared_ptr<C>&>(value).get();
        };
        type.Write = &Write;
        type.Contents = &Contents;
    }

    template <auto Member> ClassType& Field(std::string name)
    {
        // The type tag is an entry named FullName; a field of that name would be a second.
        if (name == "FullName") throw std::invalid_argument("Son field named FullName");
        SonField field;
        field.Prefix = Writer::Quoted(name) + ":";
        // The first field opens the object and later ones bring their own comma: {"Score": and
        // then ,"Name": for the example above. This reads Fields before the new entry is pushed.
        field.Lead = Snippet((type.Fields.empty() ? "{" : ",") + field.Prefix);
        // Error messages name the field by this path, such as Actor.Score; it needs name before
        // the move below.
        field.Where = type.FullName + "." + name;
        field.Name = std::move(name);
        field.Write = &WriteField<Member>;
        field.Set = &SetField<Member>;
        field.Assign = &AssignField<Member>;
        field.SetInt = &SetInt<Member>;
        field.SetText = &SetText<Member>;
        field.SetNumber = &SetNumber<Member>;
        field.Get = &GetField<Member>;
        type.Fields.push_back(std::move(field));
        return *this;
    }

    // As Field, for a field added after files were written without it.
    template <auto Member> ClassType& OptionalField(std::string name)
    {
        Field<Member>(std::move(name));
        type.Fields.back().Optional = true;
        return *this;
    }

    // As OptionalField, and left out of what is written while it holds its default: a file
    // whose objects all have the default reads exactly as one written before the field was
    // added (an older reader takes it, and a file's written form stays as it was). Never the
    // first field, whose lead opens the object.
    template <auto Member> ClassType& DefaultOmittedField(std::string name)
    {
        if (type.Fields.empty()) throw std::invalid_argument("Son field omitted first: " + name);
        OptionalField<Member>(std::move(name));
        type.Fields.back().Write = &WriteUnlessDefault<Member>;
        return *this;
    }

    void Register()
    {
        // Only now is it known whether a field has opened the brace. With fields the text ends in
        // ,"FullName":"Actor"} and without them the whole object is {"FullName":"Actor"}.
        type.Close = Snippet((type.Fields.empty() ? "{" : ",") + type.Tail);
        // This empties the builder's record, so Register comes last and once.
        TypeRegistry::Ins().Add(std::move(type));
    }

private:
    // Member access on an lvalue yields a reference type; stripping it lets the field type be
    // compared with std::string or int32_t.
    template <auto Member>
    using FieldOf = std::remove_cvref_t<decltype(std::declval<C&>().*Member)>;

    // object = "{" { field-name ":" value "," } "\"FullName\":" type-name "}"
    static void Write(Output& out, const void* object, int depth, const SonType& self)
    {
        for (const SonField& field : self.Fields) {
            field.Write(out, object, depth, field);
        }
        out.Append(self.Close);
    }

    template <auto Member>
    static void WriteField(Output& out, const void* object, int depth, const SonField& self)
    {
        Writer::WriteAfter(out, self.Lead, static_cast<const C*>(object)->*Member, depth);
    }

    template <auto Member>
    static void WriteUnlessDefault(Output& out, const void* object, int depth, const SonField& self)
    {
        const auto& value = static_cast<const C*>(object)->*Member;
        if (value == FieldOf<Member>{}) return;
        Writer::WriteAfter(out, self.Lead, value, depth);
    }

    // Tries the cheapest exact route first. Text is moved out of the tree node, which is left
    // without it; a number goes in straight from its literal; anything else, including a number
    // for a non-numeric field, is converted to a std::any and fitted.
    template <auto Member>
    static void SetField(void* object, const ObjPtr& value, const SonField& self)
    {
        auto& field = static_cast<C*>(object)->*Member;
        // Names are most of a leaderboard: take the text without boxing it in a std::any.
        if constexpr (std::is_same_v<FieldOf<Member>, std::string>) {
            if (auto* text = As<StringObj>(value)) {
                field = std::move(text->Value);
                return;
            }
        }
        if (const auto* number = As<NumberObj>(value)) {
            if (Fit::FromNumber(number->Value, field, self.Where)) return;
        }
        field = Fit::To<FieldOf<Member>>(Util::ToObject(value), self.Where);
    }

    // Fit throws before the assignment, so a misfit leaves the old value in place. An int 7 meant
    // for a double field arrives as 7.0.
    template <auto Member>
    static void AssignField(void* object, std::any&& value, const SonField& self)
    {
        static_cast<C*>(object)->*Member = Fit::To<FieldOf<Member>>(std::move(value), self.Where);
    }

    // Takes an exact int32_t field only; even int64_t and float fields answer false and stay
    // untouched.
    template <auto Member> static bool SetInt(void* object, int32_t value)
    {
        if constexpr (std::is_same_v<FieldOf<Member>, int32_t>) {
            static_cast<C*>(object)->*Member = value;
            return true;
        } else {
            return false;
        }
    }

    template <auto Member> static bool SetText(void* object, std::string_view value)
    {
        if constexpr (std::is_same_v<FieldOf<Member>, std::string>) {
            (static_cast<C*>(object)->*Member).assign(value);
            return true;
        } else {
            return false;
        }
    }

    // False means the field is not numeric. A numeric field that cannot hold the literal throws
    // instead, as 2.5 does for an int32_t.
    template <auto Member>
    static bool SetNumber(void* object, const Number& value, const SonField& self)
    {
        return Fit::FromNumber(value, static_cast<C*>(object)->*Member, self.Where);
    }

    template <auto Member> static std::any GetField(const void* object)
    {
        return std::any(static_cast<const C*>(object)->*Member);
    }

    // Pairs each field name with a copy of its value, in declaration order; a shared_ptr field
    // still points at the same object.
    static SonType::Children Contents(const void* object, const SonType& self)
    {
        SonType::Children contents;
        for (const SonField& field : self.Fields) {
            contents.emplace_back(std::any(field.Name), field.Get(object));
        }
        return contents;
    }

    SonType type;
};

} // namespace Son
