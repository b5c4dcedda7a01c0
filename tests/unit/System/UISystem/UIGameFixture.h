#pragma once

// The first scene running on the game's own resources, with a temporary resource folder
// in front of them for the test's own prefabs, and the log captured.

#include "System/UISystem/UISystem.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class UIGameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = TestDir("uigame");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "res");
        previousSink = engine::SetLogSink(
            [this](engine::LogSeverity, std::string_view line) { logs.emplace_back(line); });
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{
            root / "data",
            {root / "res", FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES},
            1});
        engine::LoadScene(*eng, "Scenes/Main");
        // The first frame opens the start panels, the second starts them.
        Frame();
        Frame();
        logs.clear();
    }

    void TearDown() override
    {
        eng.reset();
        engine::SetLogSink(previousSink);
        std::filesystem::remove_all(root);
    }

    void WritePrefab(const std::string& path, const std::string& xml)
    {
        const auto file = root / "res" / (path + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << xml;
    }

    void Frame() { eng->Step(engine::Time::FrameSeconds); }

    engine::GameObject& Layer(UILayer layer) { return *UISystem::Ins->layer->GetLayer(layer); }

    // Clicks the centre of `name` below `under` through the event system.
    void Click(engine::GameObject& under, const std::string& name)
    {
        engine::GameObject* target = Util::FindName(&under, name);
        ASSERT_NE(target, nullptr) << name;
        eng->Service<engine::EventSystem>().Layout();
        const engine::Vec2 p = engine::RectTransform::ScreenRect(*target).Center();
        eng->Dispatch(engine::PointerDownEvent{p});
        eng->Dispatch(engine::PointerUpEvent{p});
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> logs;
    engine::LogSink previousSink;
};
