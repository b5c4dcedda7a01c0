/*
 * Looks the scene file up before unloading the old scene, so an unknown path leaves that scene in
 * place, whereas a build error arrives after it has been unloaded.
 */
#include "engine/resources/SceneLoader.h"

#include "engine/resources/ObjectBuilder.h"

namespace engine {

void LoadScene(Engine& engine, std::string_view path)
{
    if (!engine.GetWorld().SceneChangeAllowed("LoadScene " + std::string(path))) return;
    const auto file = engine.GetResources().Find(path, {".xml"});
    if (!file) throw BuildError(std::string(path) + ": no such scene resource");
    World& world = engine.GetWorld();
    world.UnloadScene();
    for (GameObject* root : BuildObjectsFromFile(world, *file, nullptr))
        world.Awaken(*root);
}

} // namespace engine
