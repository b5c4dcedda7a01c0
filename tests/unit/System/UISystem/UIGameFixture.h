#pragma once

// The first scene running on the game's own resources, with a temporary resource folder
// in front of them for the test's own prefabs, and the log captured.

#include "System/Data.h"
#include "System/UISystem/UISystem.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "unit/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class UIGameFixture : public EngineFixture {
protected:
    UIGameFixture() : EngineFixture("uigame") {}

    // One frame, and the writes it handed away finished with their results taken: a save's
    // 存档成功 comes back a frame or more after the write, and would otherwise land in
    // whichever later step of a test the writer thread happens to finish in.
    void Frame()
    {
        EngineFixture::Frame();
        Data::Settle();
    }

    void SetUp() override
    {
        EngineFixture::SetUp();
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "res");
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{
            dir / "data",
            {dir / "res", FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES},
            1});
        engine::LoadScene(*eng, "Scenes/Main");
        // The first frame opens the start panels, the second starts them.
        Frame();
        Frame();
        logs.clear();
    }

    void WritePrefab(const std::string& path, const std::string& xml)
    {
        const auto file = dir / "res" / (path + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << xml;
    }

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
};
