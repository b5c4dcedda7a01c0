#include "System/FirstScene.h"

#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/DeviceSystem/DeviceSystem.h"
#include "System/Eventer.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/Log.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "System/UISystem/LayerMgr.h"
#include "System/UISystem/UISystem.h"
#include "UI/Test/PanelTest.h"

#include "engine/core/TypeRegistry.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/XmlReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A part of the scene, said as the end of "the scene Scenes/Main ...".
struct Part {
    std::string_view lacking;
    bool present;
};

std::optional<std::string> FirstAbsent(const std::vector<Part>& parts)
{
    for (const Part& part : parts)
        if (!part.present)
            return "the scene " + std::string(FirstScene::Path) + " " + std::string(part.lacking);
    return std::nullopt;
}

std::optional<std::string> MissingSystem()
{
    return FirstAbsent({{"has no ActorSystem", ActorSystem::Ins != nullptr},
                        {"has no AudioSystem", AudioSystem::Ins != nullptr},
                        {"has no Data", Data::Ins != nullptr},
                        {"has no DeviceSystem", DeviceSystem::Ins != nullptr},
                        {"has no Eventer", Eventer::Ins != nullptr},
                        {"has no ItemSystem", ItemSystem::Ins != nullptr},
                        {"has no Log", Log::Ins != nullptr},
                        {"has no Player", Player::Ins != nullptr},
                        {"has no PlayerData", PlayerData::Ins != nullptr},
                        {"has no StorySystem", StorySystem::Ins != nullptr},
                        {"has no UISystem", UISystem::Ins != nullptr}});
}

// The references the scene sets by attribute; a left-out attribute leaves a null that the
// first use would follow.
std::optional<std::string> MissingReference()
{
    const AudioSystem& audio = *AudioSystem::Ins;
    const LayerMgr* layers = UISystem::Ins->layer;
    return FirstAbsent({{"sets no music on its AudioSystem", audio.music != nullptr},
                        {"sets no sound on its AudioSystem", audio.sound != nullptr},
                        {"sets no layer on its UISystem", layers != nullptr},
                        {"sets no staticLayer on its LayerMgr", layers && layers->staticLayer},
                        {"sets no normalLayer on its LayerMgr", layers && layers->normalLayer},
                        {"sets no topLayer on its LayerMgr", layers && layers->topLayer}});
}

// Adds the prefabs the objects of `element` stand on (prefab="...") that `paths` lacks.
void AddBases(const engine::XmlElement& element, std::vector<std::string>& paths)
{
    if (const std::string* base = element.Find("prefab"))
        if (std::find(paths.begin(), paths.end(), *base) == paths.end()) paths.push_back(*base);
    for (const engine::XmlElement& child : element.children)
        AddBases(child, paths);
}

std::optional<std::string> MissingResource()
{
    // Every panel and row class names its prefab; the test panel's buttons are the one
    // prefab loaded without a class of its own. The shared looks they stand on follow.
    std::vector<std::string> paths;
    for (std::string_view path : engine::TypeRegistry::Instance().Prefabs())
        paths.emplace_back(path);
    paths.emplace_back(PanelTest::ButtonPrefab);
    const engine::Resources& resources = engine::Engine::Current().GetResources();
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto file = resources.Find(paths[i], {".xml"});
        const auto bytes = file ? engine::Resources::ReadFile(*file) : std::nullopt;
        if (!bytes) return "the resource " + paths[i] + " is missing";
        try {
            AddBases(engine::XmlReader::Read(std::string_view(
                         reinterpret_cast<const char*>(bytes->data()), bytes->size())),
                     paths);
        } catch (const engine::XmlError&) {
            // A prefab that does not read says so, with its line, when it is first built.
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FirstScene::Load(engine::Engine& engine)
{
    try {
        engine::LoadScene(engine, Path);
    } catch (const engine::BuildError& e) {
        Log::Error(e.what());
        return e.what();
    }
    // The tables log their own failure as they load.
    if (const auto& failure = PlayerData::LoadFailure()) return *failure;
    std::optional<std::string> missing = MissingPart();
    if (missing) Log::Error(*missing);
    return missing;
}

std::optional<std::string> FirstScene::MissingPart()
{
    if (auto system = MissingSystem()) return system;
    if (auto reference = MissingReference()) return reference;
    return MissingResource();
}
