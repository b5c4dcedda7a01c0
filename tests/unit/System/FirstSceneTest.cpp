/*
 * Checks that the main scene sets up the systems it should, and that a start on damaged resources
 * says what is wrong. The first test loads the real scene and compares scope paths and layer
 * order. The parameterised one copies the scene and the prefabs to a test folder, damages the
 * copy, and compares the answer of FirstScene::Load and the logged errors with the expected line.
 * The damage is a function run on the copy's root, so the source resources stay as they are.
 */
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
#include "System/UISystem/UISystem.h"
#include "support/LoggedErrors.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

TEST(FirstSceneTest, EverySystemRegistersWithItsScopeAndTheUiGetsItsLayers)
{
    const auto dir = TestDir("first-scene");
    std::filesystem::create_directories(dir);
    engine::Engine eng({dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
    engine::LoadScene(eng, "Scenes/Main");

    EXPECT_NE(Eventer::Ins, nullptr);
    // The table holds the addresses of the scope pointers inside the systems, not copies, so it
    // may be read only while the systems live, that is, before Shutdown().
    const std::pair<std::string, const std::shared_ptr<Scope>*> scopes[] = {
        {"main.system.actor", &ActorSystem::Ins->Scope()},
        {"main.system.audio", &AudioSystem::Ins->Scope()},
        {"main.system.save", &Data::Ins->Scope()},
        {"main.system.device", &DeviceSystem::Ins->Scope()},
        {"main.system.item", &ItemSystem::Ins->Scope()},
        {"main.system.log", &Log::Ins->Scope()},
        {"main.system.player", &Player::Ins->Scope()},
        {"main.system.data", &PlayerData::Ins->Scope()},
        {"main.system.story", &StorySystem::Ins->Scope()},
        {"main.system.ui", &UISystem::Ins->Scope()},
    };
    for (const auto& [path, scope] : scopes)
        EXPECT_EQ((*scope)->Path(), path);
    EXPECT_EQ(Log::SystemScope(), Data::SystemScope());

    ASSERT_NE(UISystem::Ins->layer, nullptr);
    const LayerMgr& layers = *UISystem::Ins->layer;
    EXPECT_EQ(layers.GetLayer(UILayer::STATIC)->Name(), "StaticLayer");
    EXPECT_EQ(layers.GetLayer(UILayer::NORMAL)->Name(), "NormalLayer");
    EXPECT_EQ(layers.GetLayer(UILayer::TOP)->Name(), "TopLayer");
    // Drawing follows child order: NORMAL above STATIC, TOP above both.
    EXPECT_LT(layers.GetLayer(UILayer::STATIC)->SiblingIndex(),
              layers.GetLayer(UILayer::NORMAL)->SiblingIndex());
    EXPECT_LT(layers.GetLayer(UILayer::NORMAL)->SiblingIndex(),
              layers.GetLayer(UILayer::TOP)->SiblingIndex());

    // One frame runs with every system in place before the engine goes down.
    eng.Step(engine::Time::FrameSeconds);
    eng.Shutdown();
    // Shutdown clears the static instance, so the next engine in this process does not find a
    // system of this one.
    EXPECT_EQ(Data::Ins, nullptr);
    std::filesystem::remove_all(dir);
}

namespace fs = std::filesystem;

// A damage done to a copy of the scene and the UI resources.
struct DamageCase {
    // Also becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // characters allowed there, such as letters and digits.
    const char* name;
    std::function<void(const fs::path& resources)> damage;
    std::optional<std::string> line; // what the start says; none: the game can run
};

void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Cuts the first occurrence of `cut` out of the file. Text that is not found fails the test, so a
// case cannot quietly run on an undamaged scene after the scene is reworded. ASSERT_NE returns
// from its function, which therefore has to be void.
void Edit(const fs::path& file, const std::string& cut)
{
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The same file is opened for writing below, which truncates it, so reading has to be finished
    // here.
    in.close();
    const size_t at = text.find(cut);
    ASSERT_NE(at, std::string::npos) << cut << " is not in " << file;
    text.erase(at, cut.size());
    std::ofstream(file) << text;
}

// Builds a case that expects one fixed opening plus `line`: "has no UISystem" becomes "the scene
// Scenes/Main has no UISystem". The lambda copies `cut` because it runs long after this call has
// returned.
DamageCase SceneWithout(const char* name, const std::string& cut, const std::string& line)
{
    return {name, [cut](const fs::path& res) { Edit(res / "Scenes/Main.xml", cut); },
            "the scene Scenes/Main " + line};
}

// `path` is the resource's name without its extension: UIPrefabs/Rank/ControlRank removes
// ControlRank.xml, while the expected line gives the name as passed.
DamageCase ResourceRemoved(const char* name, const std::string& path)
{
    return {name, [path](const fs::path& res) { fs::remove(res / (path + ".xml")); },
            "the resource " + path + " is missing"};
}

class FirstSceneDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FirstSceneDamageTest, TheStartNamesTheMissingPartBeforeAnyFrame)
{
    // The broken cases log why, on purpose; each case checks its own outcome.
    AllowErrorLog("");
    const DamageCase& c = GetParam();
    const fs::path dir = TestDir("damaged-scene");
    // An earlier run that broke off may have left its damaged copy here, and the copying below
    // needs a fresh folder.
    fs::remove_all(dir);
    fs::create_directories(dir / "res");
    // Only these two folders are copied and open to damage; the generated resources are used in
    // place as the second root.
    for (const char* folder : {"Scenes", "UIPrefabs"})
        fs::copy(fs::path(FORTYDAYS_SOURCE_RESOURCES) / folder, dir / "res" / folder,
                 fs::copy_options::recursive);
    c.damage(dir / "res");
    fs::create_directories(dir / "data");
    std::vector<std::string> errors;
    const engine::LogSink previous =
        engine::SetLogSink([&errors](engine::LogSeverity severity, std::string_view line) {
            if (severity == engine::LogSeverity::Error) errors.emplace_back(line);
        });
    {
        // The inner block destroys the engine while the sink still listens, so an error logged
        // during its destruction counts too.
        engine::Engine eng({dir / "data", {dir / "res", FORTYDAYS_GENERATED_RESOURCES}, 1});
        // Both sides are optional: the undamaged case expects an empty answer, not an empty text.
        EXPECT_EQ(FirstScene::Load(eng), c.line);
        eng.Shutdown();
    }
    // The sink refers to the local `errors`, so it must not stay installed beyond this test.
    engine::SetLogSink(previous);
    // The line must be logged exactly once, with no second error beside it; a case without a line
    // allows no error at all.
    EXPECT_EQ(errors, c.line ? std::vector<std::string>{*c.line} : std::vector<std::string>{});
    fs::remove_all(dir);
}

// The first and last cases expect no complaint and guard against a check that reports too much.
// Some pairs cut at two depths: noUISystem removes the whole element, while noLayerManager removes
// only its layer attribute and leaves the system in the scene.
INSTANTIATE_TEST_SUITE_P(
    Install, FirstSceneDamageTest,
    ::testing::Values(
        DamageCase{"whole", [](const fs::path&) {}, std::nullopt},
        SceneWithout("noStorySystem", "<StorySystem/>", "has no StorySystem"),
        SceneWithout("noActorSystem", "<ActorSystem/>", "has no ActorSystem"),
        SceneWithout("noUISystem", "<UISystem layer=\"ui\"/>", "has no UISystem"),
        SceneWithout("noMusicSource", " music=\"music\"", "sets no music on its AudioSystem"),
        SceneWithout("noSoundSource", " sound=\"sound\"", "sets no sound on its AudioSystem"),
        SceneWithout("noLayerManager", " layer=\"ui\"", "sets no layer on its UISystem"),
        SceneWithout("noTopLayer", " topLayer=\"top\"", "sets no topLayer on its LayerMgr"),
        ResourceRemoved("noTradePanel", "UIPrefabs/Trade/PanelTrade"),
        ResourceRemoved("noJournalPanel", "UIPrefabs/Journal/PanelJournal"),
        ResourceRemoved("noGoodRow", "UIPrefabs/Main/ControlGood"),
        ResourceRemoved("noRankRow", "UIPrefabs/Rank/ControlRank"),
        ResourceRemoved("noDialogFrame", "UIPrefabs/Common/DialogFrame"),
        ResourceRemoved("noButtonLook", "UIPrefabs/Common/Button"),
        // Only an attribute names a prefab to stand on: the same words in a comment do not.
        DamageCase{"baseNamedInAComment",
                   [](const fs::path& res) {
                       // Appending puts the comment after the root element, where XML still allows
                       // one. No UIPrefabs/Gone is made here, so a plain search for prefab="..."
                       // in the text would report it as missing.
                       std::ofstream(res / "UIPrefabs/Trade/PanelTrade.xml", std::ios::app)
                           << "<!-- <Object prefab=\"UIPrefabs/Gone\"/> -->\n";
                   },
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
