/*
 * Implements the loaders behind LoadAsset and the building of prefab copies. A loaded Prefab only
 * shares the library's parsed tree; objects come into being in Instantiate, which reports a
 * failure as a warning and a null result.
 */
#include "engine/resources/Assets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ObjectBuilder.h"

namespace engine {

Prefab::Prefab(std::string path, std::shared_ptr<const PrefabLibrary::Tree> tree)
    : path(std::move(path)), tree(std::move(tree))
{
}

// NOTE: the copy is built as a detached root and only then moved under `parent`: built
// under a live parent, each component would wake up before its properties were set.
GameObject* Prefab::Instantiate(GameObject& parent) const
{
    World& world = parent.GetWorld();
    const std::string& sourceName = tree->sourceName;
    // A tree can exist without a root; its `error` then holds the reason, so loading succeeds and
    // the failure shows up here.
    if (!tree->root) {
        LogWarning(tree->error);
        return nullptr;
    }
    std::vector<GameObject*> tops;
    try {
        tops = BuildResolvedObjects(world, *tree->root, nullptr, sourceName);
    } catch (const BuildError& e) {
        LogWarning(e.what());
        return nullptr;
    }
    // By now the objects are already built in the world, so a wrong number of them must be
    // destroyed before giving up.
    if (tops.size() != 1) {
        for (GameObject* top : tops)
            GameObject::Destroy(top);
        LogWarning(sourceName + ": a prefab holds exactly one object");
        return nullptr;
    }
    GameObject& root = *tops.front();
    root.SetParent(&parent, Placement::KeepLocal);
    // Awaken comes after SetParent, so components wake with their properties set and their parent
    // in place. Under a parent that isn't live, the copy is not awakened here.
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
    // The tree is shared rather than copied, so prefabs loaded from the same path need not hold
    // trees of their own.
    auto tree = Engine::Current().Service<PrefabLibrary>().Resolved(path);
    if (!tree) return nullptr;
    return std::make_shared<Prefab>(std::string(path), std::move(tree));
}

} // namespace engine
