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
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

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

// Adds the prefabs that the objects of the prefab text `xml` stand on (prefab="...") and
// that `paths` lacks. A scan for the attribute, not a parse: start-up looks through every
// prefab this way, and building each tree only to drop it was most of the check's cost. A
// prefab that does not read says so, with its line, when it is first built.
void AddBases(std::string_view xml, std::vector<std::string>& paths)
{
    constexpr std::string_view key = "prefab=";
    constexpr auto none = std::string_view::npos;
    size_t comment = xml.find("<!--");
    for (size_t at = xml.find(key); at != none; at = xml.find(key, at)) {
        // Inside a comment the attribute is not one.
        if (comment < at) {
            const size_t close = xml.find("-->", comment + 4);
            if (close == none) return;
            comment = xml.find("<!--", close + 3);
            if (close > at) at = close + 3;
            continue;
        }
        const bool named = at > 0 && (xml[at - 1] == ' ' || xml[at - 1] == '\t' ||
                                      xml[at - 1] == '\n' || xml[at - 1] == '\r');
        at += key.size();
        if (!named || at >= xml.size() || (xml[at] != '"' && xml[at] != '\'')) continue;
        const size_t end = xml.find(xml[at], at + 1);
        if (end == none) return;
        const std::string_view base = xml.substr(at + 1, end - at - 1);
        if (std::find(paths.begin(), paths.end(), base) == paths.end()) paths.emplace_back(base);
        at = end + 1;
    }
}

std::optional<std::string> MissingResource()
{
    // Every panel and row class names its prefab; the test panel's buttons are the one
    // prefab loaded without a class of its own. The shared looks they stand on follow.
    std::vector<std::string> paths;
    for (std::string_view path : engine::TypeRegistry::Instance().Prefabs())
        paths.emplace_back(path);
    paths.emplace_back(Util::TestButtonPrefab());
    const engine::Resources& resources = engine::Engine::Current().GetResources();
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto file = resources.Find(paths[i], {".xml"});
        const auto bytes = file ? engine::Resources::ReadFile(*file) : std::nullopt;
        if (!bytes) return "the resource " + paths[i] + " is missing";
        AddBases(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 paths);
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
