/*
 * Instantiates a prefab under a parent; an empty path, a null parent, a missing asset and a failed
 * instantiation all end in the same log line and a null result.
 */
#include "Util/Loader.h"

#include "System/Log.h"

engine::GameObject* Loader::Load(std::string_view path, engine::GameObject* parent)
{
    engine::GameObject* object = nullptr;
    if (!path.empty() && parent) {
        if (const auto prefab = engine::LoadAsset<engine::Prefab>(path))
            object = prefab->Instantiate(*parent);
    }
    if (!object) LogLoadFailed();
    return object;
}

void Loader::LogLoadFailed()
{
    Log::Error("读取资源失败");
}

void Loader::LogAssetFailed(std::string_view path)
{
    Log::Error("读取资源失败:" + std::string(path));
}
