/*
 * Keeps prefabs by path in two maps: texts as parsed, and trees with the prefabs they stand on
 * laid in. Resolved starts from Read, and ResolvePrefabs in turn reads each prefab it meets
 * through the engine's library. Both lookups call FollowRoots first, so no entry outlives the
 * roots it was found under.
 */
#include "engine/resources/PrefabLibrary.h"

#include "engine/core/Engine.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/Resources.h"

namespace engine {

PrefabLibrary::PrefabLibrary(Engine& engine) : resources(engine.GetResources()) {}

void PrefabLibrary::FollowRoots()
{
    if (roots == resources.Roots()) return;
    roots = resources.Roots();
    texts.clear();
    trees.clear();
}

std::shared_ptr<const PrefabLibrary::Text> PrefabLibrary::Read(std::string_view path)
{
    FollowRoots();
    if (const auto it = texts.find(path); it != texts.end()) return it->second;
    std::shared_ptr<Text> text;
    const auto file = resources.Find(path, {".xml"});
    const auto bytes = file ? Resources::ReadFile(*file) : std::nullopt;
    if (bytes) {
        text = std::make_shared<Text>();
        text->sourceName = file->string();
        try {
            text->root = XmlReader::Read(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        } catch (const XmlError& e) {
            text->errorLine = e.Line();
            text->error = e.what();
        }
    }
    // A null text is kept too: a path with no readable file is not searched for again until the
    // roots change.
    texts.emplace(std::string(path), text);
    return text;
}

std::shared_ptr<const PrefabLibrary::Tree> PrefabLibrary::Resolved(std::string_view path)
{
    FollowRoots();
    if (const auto it = trees.find(path); it != trees.end()) return it->second;
    const std::shared_ptr<const Text> text = Read(path);
    std::shared_ptr<Tree> tree;
    if (text) {
        tree = std::make_shared<Tree>();
        tree->sourceName = text->sourceName;
        try {
            // Thrown to the catch just below, so a parse error and a laying error both end up in
            // tree->error.
            if (!text->root)
                throw BuildError(text->sourceName + ":" + std::to_string(text->errorLine) + ": " +
                                 text->error);
            // Works on a copy of the root; the kept text must stay as read.
            tree->root = ResolvePrefabs(*text->root, text->sourceName);
        } catch (const BuildError& e) {
            tree->error = e.what();
        }
    }
    trees.emplace(std::string(path), tree);
    return tree;
}

} // namespace engine
