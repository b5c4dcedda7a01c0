#pragma once

// Component types by name, with typed properties, so that scenes and prefabs written as
// XML can create components and set their fields. Register a type once, next to it:
//
//     ENGINE_REGISTER_COMPONENT(HelpButton, [](auto& t) { t.Field("helpId", &HelpButton::helpId);
//     });
//
// Property values are text; references name another object of the same file by its id.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// A property value that does not parse, with the reason.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finds an object of the file being built by its id; none if there is no such id.
using ObjectResolver = std::function<GameObject*(std::string_view id)>;

// Parsers for the property kinds; each throws PropertyError.
int32_t ParseInt(std::string_view text);
float ParseFloat(std::string_view text);
bool ParseBool(std::string_view text);
Color ParseColor(std::string_view text); // "#RRGGBB", "#RRGGBBAA" or "r,g,b[,a]"
Vec2 ParseVec2(std::string_view text);   // "x,y"

struct PropertyInfo {
    std::string name;
    bool isReference = false; // resolved after the whole file is built
    std::function<void(Component&, std::string_view, const ObjectResolver&)> set;
};

struct ComponentType {
    std::string name;
    // The prefab whose root the type stands on, for a class that names one in a static
    // `Prefab`; empty otherwise. Lets a type be looked up, and its prefab found, by name.
    std::string prefab;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<PropertyInfo> properties;

    const PropertyInfo* FindProperty(std::string_view property) const;
};

template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type(type) {}

    template <class V> ComponentTypeBuilder& Field(std::string name, V T::*member)
    {
        PropertyInfo info{std::move(name), IsReference<V>(), {}};
        info.set = [member](Component& c, std::string_view text, const ObjectResolver& resolve) {
            static_cast<T&>(c).*member = Parse<V>(text, resolve);
        };
        type.properties.push_back(std::move(info));
        return *this;
    }

    // A property with its own setter, for fields whose change has side effects.
    template <class V> ComponentTypeBuilder& Setter(std::string name, void (T::*setter)(V))
    {
        using Value = std::remove_cvref_t<V>;
        PropertyInfo info{std::move(name), IsReference<Value>(), {}};
        info.set = [setter](Component& c, std::string_view text, const ObjectResolver& resolve) {
            (static_cast<T&>(c).*setter)(Parse<Value>(text, resolve));
        };
        type.properties.push_back(std::move(info));
        return *this;
    }

private:
    template <class V> static constexpr bool IsReference() { return std::is_pointer_v<V>; }

    template <class V> static V Parse(std::string_view text, const ObjectResolver& resolve)
    {
        if constexpr (std::is_same_v<V, int32_t>)
            return ParseInt(text);
        else if constexpr (std::is_same_v<V, float>)
            return ParseFloat(text);
        else if constexpr (std::is_same_v<V, bool>)
            return ParseBool(text);
        else if constexpr (std::is_same_v<V, std::string>)
            return std::string(text);
        else if constexpr (std::is_same_v<V, Color>)
            return ParseColor(text);
        else if constexpr (std::is_same_v<V, Vec2>)
            return ParseVec2(text);
        else if constexpr (std::is_same_v<V, GameObject*>)
            return Resolve(text, resolve);
        else if constexpr (std::is_pointer_v<V>) {
            using Target = std::remove_pointer_t<V>;
            static_assert(std::is_base_of_v<Component, Target>, "unsupported reference");
            GameObject* object = Resolve(text, resolve);
            Target* found = object->GetComponent<Target>();
            if (!found)
                throw PropertyError("object '" + std::string(text) + "' has no such component");
            return found;
        } else {
            static_assert(sizeof(V) == 0, "unsupported property type");
        }
    }

    static GameObject* Resolve(std::string_view id, const ObjectResolver& resolve)
    {
        GameObject* object = resolve(id);
        if (!object) throw PropertyError("no object with id '" + std::string(id) + "'");
        return object;
    }

    ComponentType& type;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T, class Describe> bool Register(std::string name, Describe describe)
    {
        ComponentType& type = types[name];
        type.name = std::move(name);
        if constexpr (requires { T::Prefab; }) type.prefab = std::string(T::Prefab);
        type.create = [] { return std::make_unique<T>(); };
        ComponentTypeBuilder<T> builder(type);
        describe(builder);
        return true;
    }
    const ComponentType* Find(std::string_view name) const;
    // Every prefab a registered class names, in the order of the types' names.
    std::vector<std::string_view> Prefabs() const;
    // The types that name a prefab, in the order of their names.
    std::vector<const ComponentType*> PrefabTypes() const;

private:
    std::map<std::string, ComponentType, std::less<>> types;
};

} // namespace engine

#define ENGINE_REGISTER_COMPONENT(T, ...)                                                          \
    [[maybe_unused]] static const bool engineRegistered_##T =                                      \
        ::engine::TypeRegistry::Instance().Register<T>(#T, __VA_ARGS__)
#define ENGINE_NO_PROPERTIES [](auto&) {}
