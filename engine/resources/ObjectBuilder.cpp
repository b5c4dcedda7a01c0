#include "engine/resources/ObjectBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

#include "engine/resources/XmlReader.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace engine {
namespace {

// How deep prefabs may stand on prefabs; deeper is taken for a loop.
constexpr int MaxPrefabDepth = 8;

bool IsObject(const XmlElement& e)
{
    return e.name == "Object";
}

// Whether `over` (a child of the overlay) lays itself on `base` (a child of the base): an
// object on the object of the same name, a component on the component of the same type.
bool Matches(const XmlElement& over, const XmlElement& base)
{
    if (IsObject(over) != IsObject(base)) return false;
    if (!IsObject(over)) return over.name == base.name;
    const std::string* a = over.Find("name");
    const std::string* b = base.Find("name");
    return a && b && *a == *b;
}

struct PendingReference {
    Component* component;
    const PropertyInfo* property;
    std::string value;
    int line;
};

class Builder {
public:
    Builder(World& world, std::string_view xml, const std::string& sourceName)
        : world(world), xml(xml), sourceName(sourceName)
    {
    }

    std::vector<GameObject*> Build(GameObject* parent)
    {
        topParent = parent;
        XmlElement top;
        try {
            top = XmlReader::Read(xml);
        } catch (const XmlError& e) {
            Fail(e.Line(), e.what());
        }
        std::vector<GameObject*> built;
        if (top.name == "Scene") {
            for (const XmlElement& node : top.children) {
                if (node.name != "Object") Fail(node, "a scene holds only <Object> elements");
                built.push_back(&BuildObject(node, parent));
            }
        } else if (top.name == "Object") {
            built.push_back(&BuildObject(top, parent));
        } else {
            Fail(top, "expected <Scene> or <Object>, found <" + top.name + ">");
        }
        ResolveReferences();
        return built;
    }

    const std::vector<GameObject*>& Tops() const { return tops; }

private:
    // `depth` counts the prefabs this one object stands on, `level` its ancestors: a prefab
    // that holds an object standing on itself would otherwise nest without end.
    GameObject& BuildObject(const XmlElement& given, GameObject* parent, int depth = 0,
                            int level = 0)
    {
        if (level >= XmlReader::MaxDepth)
            Fail(given,
                 "objects nest deeper than " + std::to_string(XmlReader::MaxDepth) + " levels");
        if (const std::string* prefab = given.Find("prefab")) {
            if (depth >= MaxPrefabDepth) Fail(given, "prefabs stand on each other too deep");
            XmlElement laid = ReadPrefab(given, *prefab);
            LayOver(laid, given);
            laid.line = given.line;
            return BuildObject(laid, parent, depth + 1, level);
        }
        const XmlElement& node = given;
        Count(node);
        const std::string* name = node.Find("name");
        GameObject& object = world.CreateObject(name ? *name : std::string(), parent);
        if (object.Parent() == topParent) tops.push_back(&object);
        for (const XmlAttribute& a : node.attributes) {
            const std::string_view key = a.name;
            try {
                if (key == "name" || key == "prefab") continue;
                if (key == "active")
                    object.SetActive(ParseBool(a.value));
                else if (key == "position")
                    object.SetLocalPosition(ParseVec2(a.value));
                else if (key == "id")
                    AddId(node, a.value, object);
                else
                    Fail(node, "unknown object attribute '" + std::string(key) + "'");
            } catch (const PropertyError& e) {
                Fail(node, e.what());
            }
        }
        for (const XmlElement& child : node.children) {
            if (child.name == "Object")
                BuildObject(child, &object, 0, level + 1);
            else
                BuildComponent(child, object);
        }
        return object;
    }

    // Prefabs standing on prefabs multiply what a few lines build; the file's own limit
    // holds for everything it builds.
    void Count(const XmlElement& node)
    {
        if (++built > XmlReader::MaxElements)
            Fail(node, "builds more than " + std::to_string(XmlReader::MaxElements) +
                           " objects and components");
    }

    // The root of the prefab `path` names, for an object that stands on it.
    XmlElement ReadPrefab(const XmlElement& node, const std::string& path) const
    {
        const auto file = Engine::Current().GetResources().Find(path, {".xml"});
        const auto bytes = file ? Resources::ReadFile(*file) : std::nullopt;
        if (!bytes) Fail(node, "no prefab '" + path + "'");
        XmlElement root;
        try {
            root = XmlReader::Read(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        } catch (const XmlError& e) {
            Fail(node, "prefab '" + path + "':" + std::to_string(e.Line()) + ": " + e.what());
        }
        if (!IsObject(root)) Fail(node, "prefab '" + path + "' is not one <Object>");
        return root;
    }

    void BuildComponent(const XmlElement& node, GameObject& object)
    {
        const ComponentType* type = TypeRegistry::Instance().Find(node.name);
        if (!type) Fail(node, "unknown component type '" + node.name + "'");
        Count(node);
        Component& component = object.AddComponent(type->create());
        for (const XmlAttribute& a : node.attributes) {
            const PropertyInfo* property = type->FindProperty(a.name);
            if (!property) Fail(node, type->name + " has no property '" + a.name + "'");
            if (property->isReference) {
                references.push_back({&component, property, a.value, node.line});
                continue;
            }
            try {
                property->set(component, a.value, {});
            } catch (const PropertyError& e) {
                Fail(node, type->name + "." + property->name + ": " + e.what());
            }
        }
    }

    void AddId(const XmlElement& node, std::string id, GameObject& object)
    {
        if (!ids.emplace(std::move(id), &object).second) Fail(node, "duplicate id");
    }

    void ResolveReferences()
    {
        const ObjectResolver resolve = [this](std::string_view id) -> GameObject* {
            auto it = ids.find(std::string(id));
            return it == ids.end() ? nullptr : it->second;
        };
        for (const PendingReference& r : references) {
            try {
                r.property->set(*r.component, r.value, resolve);
            } catch (const PropertyError& e) {
                Fail(r.line, r.property->name + ": " + e.what());
            }
        }
    }

    [[noreturn]] void Fail(const XmlElement& node, const std::string& reason) const
    {
        Fail(node.line, reason);
    }

    [[noreturn]] void Fail(int line, const std::string& reason) const
    {
        throw BuildError(sourceName + ":" + std::to_string(line) + ": " + reason);
    }

    World& world;
    std::string_view xml;
    const std::string& sourceName;
    std::map<std::string, GameObject*> ids;
    std::vector<PendingReference> references;
    GameObject* topParent = nullptr;
    std::vector<GameObject*> tops;
    int built = 0;
};

} // namespace

void LayOver(XmlElement& base, const XmlElement& over)
{
    for (const XmlAttribute& a : over.attributes) {
        if (a.name == "prefab") continue;
        auto it = std::find_if(base.attributes.begin(), base.attributes.end(),
                               [&](const XmlAttribute& b) { return b.name == a.name; });
        if (it != base.attributes.end())
            it->value = a.value;
        else
            base.attributes.push_back(a);
    }
    std::vector<bool> taken(base.children.size(), false);
    std::vector<XmlElement> pending;
    for (const XmlElement& child : over.children) {
        size_t j = 0;
        while (j < base.children.size() && (taken[j] || !Matches(child, base.children[j])))
            ++j;
        if (j == base.children.size()) {
            pending.push_back(child);
            continue;
        }
        LayOver(base.children[j], child);
        taken[j] = true;
        base.children.insert(base.children.begin() + static_cast<std::ptrdiff_t>(j),
                             pending.begin(), pending.end());
        taken.insert(taken.begin() + static_cast<std::ptrdiff_t>(j), pending.size(), true);
        pending.clear();
    }
    base.children.insert(base.children.end(), pending.begin(), pending.end());
}

std::vector<GameObject*> BuildObjects(World& world, std::string_view xml, GameObject* parent,
                                      const std::string& sourceName)
{
    Builder builder(world, xml, sourceName);
    try {
        return builder.Build(parent);
    } catch (const BuildError&) {
        // Leave nothing half-built behind: the world removes it at the end of the frame.
        for (GameObject* top : builder.Tops())
            GameObject::Destroy(top);
        throw;
    }
}

std::vector<GameObject*> BuildObjectsFromFile(World& world, const std::filesystem::path& file,
                                              GameObject* parent)
{
    const auto bytes = Resources::ReadFile(file);
    if (!bytes) throw BuildError(file.string() + ": cannot be read");
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return BuildObjects(world, text, parent, file.string());
}

} // namespace engine
