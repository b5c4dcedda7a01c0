#include "engine/resources/ObjectBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/PrefabLibrary.h"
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
    // Objects without a name match nothing, so an unnamed object in the overlay is added and not
    // merged.
    const std::string* a = over.Find("name");
    const std::string* b = base.Find("name");
    return a && b && *a == *b;
}

// The message of a file that does not describe objects, at `line` of `sourceName`.
[[noreturn]] void Fail(const std::string& sourceName, int line, const std::string& reason)
{
    throw BuildError(sourceName + ":" + std::to_string(line) + ": " + reason);
}

// The root of the prefab `path` names, as read, for `node`, which stands on it. `keep`
// holds the library's text while the root is in use.
const XmlElement& PrefabRoot(const XmlElement& node, const std::string& path,
                             const std::string& sourceName, PrefabLibrary& library,
                             std::shared_ptr<const PrefabLibrary::Text>& keep)
{
    keep = library.Read(path);
    if (!keep) Fail(sourceName, node.line, "no prefab '" + path + "'");
    if (!keep->root)
        Fail(sourceName, node.line,
             "prefab '" + path + "':" + std::to_string(keep->errorLine) + ": " + keep->error);
    if (!IsObject(*keep->root))
        Fail(sourceName, node.line, "prefab '" + path + "' is not one <Object>");
    return *keep->root;
}

// What laying prefabs in has made so far, held to the limits a file's own reading has: a
// prefab that holds an object standing on itself, or objects standing on prefabs of many
// objects standing on prefabs..., would otherwise nest or multiply without end.
struct Laid {
    PrefabLibrary* library = nullptr; // found on the first prefab met: none may be needed
    int elements = 0;
};

// Lays every prefab `node` and the objects inside it stand on into them. `level` counts
// the node's ancestors; the chain of prefabs one object stands on is counted on its own.
void Resolve(XmlElement& node, const std::string& sourceName, Laid& laid, int level)
{
    if (level >= XmlReader::MaxDepth)
        Fail(sourceName, node.line,
             "objects nest deeper than " + std::to_string(XmlReader::MaxDepth) + " levels");
    for (int depth = 0; const std::string* prefab = node.Find("prefab"); ++depth) {
        if (depth >= MaxPrefabDepth)
            Fail(sourceName, node.line, "prefabs stand on each other too deep");
        if (!laid.library) laid.library = &Engine::Current().Service<PrefabLibrary>();
        std::shared_ptr<const PrefabLibrary::Text> keep;
        XmlElement base = PrefabRoot(node, *prefab, sourceName, *laid.library, keep);
        LayOver(base, node);
        base.line = node.line;
        node = std::move(base);
    }
    for (XmlElement& child : node.children) {
        if (++laid.elements > XmlReader::MaxElements)
            Fail(sourceName, child.line,
                 "builds more than " + std::to_string(XmlReader::MaxElements) +
                     " objects and components");
        if (IsObject(child)) Resolve(child, sourceName, laid, level + 1);
    }
}

// A reference attribute waiting for the whole tree. Value and line are copied because the element
// may belong to a merged prefab tree, which is gone by the time references are resolved.
struct PendingReference {
    Component* component;
    const PropertyInfo* property;
    std::string value;
    int line;
};

class Builder {
public:
    Builder(World& world, const std::string& sourceName) : world(world), sourceName(sourceName) {}

    std::vector<GameObject*> Build(const XmlElement& top, GameObject* parent)
    {
        topParent = parent;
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
    // `node` stands on no prefab: ResolvePrefabs laid them in.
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
            // The object a reference names may not exist yet, so only its text is stored here.
            if (property->isReference) {
                references.push_back({&component, property, a.value, node.line});
                continue;
            }
            try {
                // The resolver is left empty, as properties that need one were queued above.
                property->set(component, a.value, {});
            } catch (const PropertyError& e) {
                Fail(node, type->name + "." + property->name + ": " + e.what());
            }
        }
    }

    void AddId(const XmlElement& node, std::string id, GameObject& object)
    {
        // Ids are shared by the whole build, prefabs included: one prefab with an id inside, used
        // twice in a scene, collides here unless an overlay changes it.
        if (!ids.emplace(std::move(id), &object).second) Fail(node, "duplicate id");
    }

    void ResolveReferences()
    {
        // An unknown id resolves to null, and the property's setter decides what that means. A
        // PropertyError it throws is reported at the stored line.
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
        engine::Fail(sourceName, line, reason);
    }

    World& world;
    const std::string& sourceName;
    std::map<std::string, GameObject*> ids;
    std::vector<PendingReference> references;
    GameObject* topParent = nullptr;
    std::vector<GameObject*> tops;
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
    // Marks children of the base that are already matched or were added by the overlay, so two
    // components of one type in the overlay land on two different ones in the base.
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
        // Merged before the insertion below, which shifts this child away from index j.
        LayOver(base.children[j], child);
        taken[j] = true;
        // With base Image, Label and overlay Extra, Label, Extra waits in pending until Label
        // matches at j = 1. Inserting it there gives Image, Extra, Label, and the marks grow in
        // step to false, true, true.
        base.children.insert(base.children.begin() + static_cast<std::ptrdiff_t>(j),
                             pending.begin(), pending.end());
        taken.insert(taken.begin() + static_cast<std::ptrdiff_t>(j), pending.size(), true);
        pending.clear();
    }
    base.children.insert(base.children.end(), pending.begin(), pending.end());
}

XmlElement ResolvePrefabs(XmlElement top, const std::string& sourceName)
{
    Laid laid;
    if (top.name == "Scene") {
        for (XmlElement& node : top.children)
            if (IsObject(node)) {
                ++laid.elements;
                Resolve(node, sourceName, laid, 0);
            }
    } else if (IsObject(top)) {
        ++laid.elements;
        Resolve(top, sourceName, laid, 0);
    }
    return top;
}

std::vector<GameObject*> BuildResolvedObjects(World& world, const XmlElement& top,
                                              GameObject* parent, const std::string& sourceName)
{
    Builder builder(world, sourceName);
    try {
        return builder.Build(top, parent);
    } catch (const BuildError&) {
        // Leave nothing half-built behind: the world removes it at the end of the frame.
        for (GameObject* built : builder.Tops())
            GameObject::Destroy(built);
        throw;
    }
}

std::vector<GameObject*> BuildObjects(World& world, std::string_view xml, GameObject* parent,
                                      const std::string& sourceName)
{
    XmlElement top;
    try {
        top = XmlReader::Read(xml);
    } catch (const XmlError& e) {
        Fail(sourceName, e.Line(), e.what());
    }
    return BuildResolvedObjects(world, ResolvePrefabs(std::move(top), sourceName), parent,
                                sourceName);
}

std::vector<GameObject*> BuildObjectsFromFile(World& world, const std::filesystem::path& file,
                                              GameObject* parent)
{
    const auto bytes = Resources::ReadFile(file);
    if (!bytes) throw BuildError(file.string() + ": cannot be read");
    // The view points into bytes, which stays alive until the build has returned.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return BuildObjects(world, text, parent, file.string());
}

} // namespace engine
