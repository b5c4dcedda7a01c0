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

#include "engine/core/Engine.h"
#include "engine/resources/SceneLoader.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FirstSceneTest, EverySystemRegistersWithItsScopeAndTheUiGetsItsLayers)
{
    const auto dir = TestDir("first-scene");
    std::filesystem::create_directories(dir);
    engine::Engine eng({dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 1});
    engine::LoadScene(eng, "Scenes/Main");

    EXPECT_NE(Eventer::Ins, nullptr);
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

    eng.Step(engine::Time::FrameSeconds);
    eng.Shutdown();
    EXPECT_EQ(Data::Ins, nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
