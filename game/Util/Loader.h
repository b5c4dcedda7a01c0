#pragma once

// The game's single entry to the engine's resources. Every failure is one fixed log line
// and a none result; nothing here throws.

#include "engine/core/GameObject.h"
#include "engine/resources/Assets.h"

#include <memory>
#include <string_view>
#include <type_traits>

class Loader {
public:
    // The UI resource at `path` instantiated under `parent`, keeping its local placement.
    static engine::GameObject* Load(std::string_view path, engine::GameObject* parent);

    // As Load, then the object itself (T the object type) or its own T, else the first T
    // among its active descendants. A missing component leaves the instance in the scene.
    template <class T> static T* Load(std::string_view path, engine::GameObject* parent)
    {
        engine::GameObject* object = Load(path, parent);
        T* found = nullptr;
        if (object) {
            if constexpr (std::is_same_v<T, engine::GameObject>)
                found = object;
            else
                found = object->GetComponentInChildren<T>();
        }
        if (!found) LogLoadFailed();
        return found;
    }

    // The asset at `path` (raw bytes, an audio clip, a prefab), not instantiated.
    template <class T> static std::shared_ptr<T> LoadRes(std::string_view path)
    {
        std::shared_ptr<T> asset = path.empty() ? nullptr : engine::LoadAsset<T>(path);
        if (!asset) LogAssetFailed(path);
        return asset;
    }

private:
    static void LogLoadFailed();
    static void LogAssetFailed(std::string_view path);
};
