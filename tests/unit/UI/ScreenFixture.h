#pragma once

// The real first scene with the game's own resources on a temporary data folder, for
// driving the screens through their widgets as a player would: pressing buttons, moving
// sliders, typing into fields. Confirm dialogs are read from their argument arrays.

#include "System/Data.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/Story/PanelStory.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/Toggle.h"

#include "unit/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ScreenFixture : public EngineFixture {
protected:
    // One frame, and the writes it handed away finished: the save's files are written
    // away from the frame, and the tests read them.
    void Frame()
    {
        EngineFixture::Frame();
        Data::Settle();
    }

    ScreenFixture() : EngineFixture("screens") {}

    struct Confirm {
        std::string title;
        std::string content;
        bool hasCancel = false;
    };

    void SetUp() override
    {
        EngineFixture::SetUp();
        Start();
    }

    void TearDown() override
    {
        Stop();
        EngineFixture::TearDown();
    }

    // The command line's name=value settings for the next Start.
    std::vector<std::string> gameSettings;

    // A new run of the application on the same data folder.
    void Start()
    {
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{
            dir, {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES}, 7, gameSettings});
        engine::LoadScene(*eng, "Scenes/Main");
        // The systems start in the first frame and open the title, which starts in the next.
        Frame();
        Frame();
    }

    void Restart()
    {
        Stop();
        Start();
    }

    // NOTE: the scope tree outlives an engine; shutting down destroys every panel, and a
    // destroyed panel takes its scope along, so no listener of a finished run hears the
    // next one's events.
    void Stop()
    {
        if (!eng) return;
        eng->Shutdown();
        eng.reset();
    }

    template <class T> static T* Open()
    {
        return static_cast<T*>(UISystem::GetOpenPanel(T::Prefab));
    }

    // The widget of kind W on the descendant `name` of the open panel P.
    template <class W, class P> static W* Widget(const std::string& name)
    {
        P* panel = Open<P>();
        if (!panel) return nullptr;
        engine::GameObject* found = Util::FindName(&panel->Object(), name);
        return found ? found->GetComponent<W>() : nullptr;
    }

    template <class P> static void Press(const std::string& name)
    {
        engine::Button* button = Widget<engine::Button, P>(name);
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }

    template <class P> static std::string TextOf(const std::string& name)
    {
        if (auto* text = Widget<engine::TextBase, P>(name)) return text->GetText();
        if (auto* input = Widget<engine::InputField, P>(name)) return input->GetText();
        return "<no widget " + name + ">";
    }

    // Title → story → main: a fresh game on day 1, drawn once the main screen started.
    void PlayNewGame()
    {
        Press<PanelTitle>("NewGameButton");
        Frame();
        Press<PanelStory>("NewButton");
        Frame();
        Frame();
    }

    // Closes every report the day brought, without showing the rest of the chain.
    static void DismissConfirms()
    {
        while (Open<PanelConfirm>())
            Util::CloseUI<PanelConfirm>();
    }

    static std::optional<Confirm> OpenConfirm()
    {
        UIPanel* panel = Open<PanelConfirm>();
        if (!panel) return std::nullopt;
        const Args& args = panel->Args();
        return Confirm{std::any_cast<std::string>(args.at(0)),
                       std::any_cast<std::string>(args.at(1)), args.size() >= 4};
    }

    // The effects played since the last call, by clip path, oldest first.
    std::vector<std::string> TakeSounds()
    {
        auto& device = static_cast<engine::RecordingAudioDevice&>(eng->GetAudio());
        std::vector<std::string> clips;
        for (const auto& play : device.Plays())
            if (play.kind == engine::RecordingAudioDevice::Kind::OneShot)
                clips.push_back(play.clip);
        device.ClearPlays();
        return clips;
    }

    static bool Has(const std::vector<std::string>& clips, const std::string& clip)
    {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }

    // Game time passing, frame by frame, as the tweens see it.
    void Wait(double seconds)
    {
        for (double t = 0; t < seconds; t += engine::Time::FrameSeconds)
            Frame();
    }
};
