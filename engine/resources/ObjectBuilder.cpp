#include "engine/resources/ObjectBuilder.h"

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

#include "engine/resources/XmlReader.h"

#include <map>

namespace engine {
namespace {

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
    GameObject& BuildObject(const XmlElement& node, GameObject* parent)
    {
        const std::string* name = node.Find("name");
        GameObject& object = world.CreateObject(name ? *name : std::string(), parent);
        if (object.Parent() == topParent) tops.push_back(&object);
        for (const XmlAttribute& a : node.attributes) {
            const std::string_view key = a.name;
            try {
                if (key == "name") continue;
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
                BuildObject(child, &object);
            else
                BuildComponent(child, object);
        }
        return object;
    }

    void BuildComponent(const XmlElement& node, GameObject& object)
    {
        const ComponentType* type = TypeRegistry::Instance().Find(node.name);
        if (!type) Fail(node, "unknown component type '" + node.name + "'");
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
};

} // namespace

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
