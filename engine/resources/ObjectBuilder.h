#pragma once

// Scenes and prefabs are XML. An <Object> element is a scene object (attributes `name`,
// `active`, `position`, and `id` for references); any other element inside it is a
// component, created by its registered type name, each attribute setting a property:
//
//     <Object name="Systems">
//       <Data/>
//       <UISystem layer="ui"/>
//     </Object>
//     <Object name="UI" id="ui"><LayerMgr staticLayer="static" .../> ...</Object>
//
// A scene file has a <Scene> root holding several objects; a prefab file has one <Object>.
//
// An object may stand on a prefab, `<Object name="OKButton" prefab="UIPrefabs/Common/Button">`:
// it is that prefab's tree with the element laid over it. Its attributes replace the
// prefab root's; a child component of a type the prefab's object has sets more of that
// component's properties, a child object named like one of the prefab's is laid on it
// the same way, and every other child is added, before the prefab child that the next
// laid-on one matches, or after them all. So repeated looks are written once.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/XmlReader.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file that does not describe objects; the message starts with "FILE:LINE: ".
class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the objects of the XML text under `parent` (none: as roots), setting every
// property and reference, and returns the top objects. They are not awoken yet: the
// caller decides when they join the running world (World::Awaken).
std::vector<GameObject*> BuildObjects(World& world, std::string_view xml, GameObject* parent,
                                      const std::string& sourceName);

// `top` (a <Scene> or an <Object>) with every object that stands on a prefab laid over
// that prefab's tree, as far down as they go, the prefabs read through the engine's
// PrefabLibrary. Throws BuildError for a prefab that is missing, does not read or stands
// on others too deep.
XmlElement ResolvePrefabs(XmlElement top, const std::string& sourceName);
// Builds the objects of a tree ResolvePrefabs made, as BuildObjects does.
std::vector<GameObject*> BuildResolvedObjects(World& world, const XmlElement& top,
                                              GameObject* parent, const std::string& sourceName);

// `over` laid on `base`, as an object standing on a prefab is built: its attributes
// replace or join base's; each child matching one of base's (an object by name, a
// component by type) is laid on it in turn; any other child goes just before the base
// child the next matching one lands on, or after them all. `over`'s `prefab` is not kept.
void LayOver(XmlElement& base, const XmlElement& over);

// Reads and builds a file; throws BuildError when it cannot be read or built.
std::vector<GameObject*> BuildObjectsFromFile(World& world, const std::filesystem::path& file,
                                              GameObject* parent);

} // namespace engine
