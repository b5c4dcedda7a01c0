/*
 * Loads each asset kind the same way: find the file under the resource roots by extension, read it
 * whole and wrap its content, with null for a failure. Only audio clips are handed on to
 * AudioSource. A prefab keeps its XML as text and parses it afresh on every Instantiate, so
 * malformed XML shows up there and not at load time.
 */
#include "engine/resources/Assets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ObjectBuilder.h"

namespace engine {

Prefab::Prefab(std::string path, std::string sourceName, std::string xml)
    : path(std::move(path)), sourceName(std::move(sourceName)), xml(std::move(xml))
{
}

// NOTE: the copy is built as a detached root and only then moved under `parent`: built
// under a live parent, each component would wake up before its properties were set.
GameObject* Prefab::Instantiate(GameObject& parent) const
{
    World& world = parent.GetWorld();
    std::vector<GameObject*> tops;
    try {
        tops = BuildObjects(world, xml, nullptr, sourceName);
    } catch (const BuildError& e) {
        LogWarning(e.what());
        return nullptr;
    }
    // A <Scene> root can give none or several objects. They already exist in the world by now, so
    // they are destroyed before giving up.
    if (tops.size() != 1) {
        for (GameObject* top : tops)
            GameObject::Destroy(top);
        LogWarning(sourceName + ": a prefab holds exactly one object");
        return nullptr;
    }
    GameObject& root = *tops.front();
    root.SetParent(&parent, Placement::KeepLocal);
    // Under a parent that is not live the copy is returned without being awoken here.
    if (parent.Live()) world.Awaken(root);
    return &root;
}

template <> std::shared_ptr<BinaryAsset> LoadAsset<BinaryAsset>(std::string_view path)
{
    const auto file = Engine::Current().GetResources().Find(path, {".bytes"});
    if (!file) return nullptr;
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) return nullptr;
    return std::make_shared<BinaryAsset>(BinaryAsset{std::string(path), std::move(*bytes)});
}

template <> std::shared_ptr<AudioClip> LoadAsset<AudioClip>(std::string_view path)
{
    return AudioSource::LoadClip(path);
}

template <> std::shared_ptr<Prefab> LoadAsset<Prefab>(std::string_view path)
{
    const auto file = Engine::Current().GetResources().Find(path, {".xml"});
    if (!file) return nullptr;
    const auto bytes = Resources::ReadFile(*file);
    if (!bytes) return nullptr;
    // The file's full path becomes the source name that build warnings begin with.
    return std::make_shared<Prefab>(std::string(path), file->string(),
                                    std::string(bytes->begin(), bytes->end()));
}

} // namespace engine
