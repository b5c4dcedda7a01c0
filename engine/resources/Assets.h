#pragma once

// Assets by resource path, loaded but not placed in the scene. Each kind knows its file
// extensions; LoadAsset<T> gives none when there is no such file or it cannot be read.
//   BinaryAsset  ".bytes"        raw bytes (the configuration tables)
//   AudioClip    ".wav", ".ogg"  a sound
//   Prefab       ".xml"          an object tree, instantiated with Prefab::Instantiate

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/resources/PrefabLibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BinaryAsset {
    std::string path;
    std::vector<uint8_t> bytes;
};

// An object tree read from a resource, once a run (PrefabLibrary). Instantiate builds a
// fresh copy every time.
class Prefab {
public:
    Prefab(std::string path, std::shared_ptr<const PrefabLibrary::Tree> tree);

    const std::string& Path() const { return path; }
    // A new copy of the tree under `parent`, keeping the resource's local placement, and
    // joined to the running world (Awake has run); none if the resource does not describe
    // exactly one object or cannot be built (the reason is logged as a warning).
    GameObject* Instantiate(GameObject& parent) const;

private:
    std::string path;
    std::shared_ptr<const PrefabLibrary::Tree> tree;
};

template <class T> std::shared_ptr<T> LoadAsset(std::string_view path);
template <> std::shared_ptr<BinaryAsset> LoadAsset<BinaryAsset>(std::string_view path);
template <> std::shared_ptr<AudioClip> LoadAsset<AudioClip>(std::string_view path);
template <> std::shared_ptr<Prefab> LoadAsset<Prefab>(std::string_view path);

} // namespace engine
