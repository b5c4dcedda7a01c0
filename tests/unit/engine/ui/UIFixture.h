#pragma once

// An engine of its own with one canvas, objects built from XML text below it, and the
// pointer and keys driven through Engine::Dispatch as a player's would be.

#include "engine/core/Engine.h"
#include "engine/resources/ObjectBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "unit/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class UIFixture : public EngineFixture {
protected:
    UIFixture() : EngineFixture("ui") {}

    void SetUp() override
    {
        EngineFixture::SetUp();
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{dir, {}, 1});
        canvas = &eng->GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        eng->GetWorld().Awaken(*canvas);
    }

    // Builds one object from `xml` under the canvas and wakes it up.
    engine::GameObject& Build(const std::string& xml)
    {
        auto tops = engine::BuildObjects(eng->GetWorld(), xml, nullptr, "test.xml");
        engine::GameObject& root = *tops.front();
        root.SetParent(canvas, engine::Placement::KeepLocal);
        eng->GetWorld().Awaken(root);
        return root;
    }

    engine::GameObject& Find(const std::string& name)
    {
        engine::GameObject* found = canvas->FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    engine::Vec2 Centre(const std::string& name)
    {
        eng->Service<engine::EventSystem>().Layout();
        return engine::RectTransform::ScreenRect(Find(name)).Center();
    }

    void Click(engine::Vec2 p)
    {
        eng->Dispatch(engine::PointerDownEvent{p});
        eng->Dispatch(engine::PointerUpEvent{p});
    }
    void Click(const std::string& name) { Click(Centre(name)); }

    engine::GameObject* canvas = nullptr;
};
