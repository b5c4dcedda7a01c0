#include "UI/Title/PanelTitle.h"

#include "Define/Music.h"
#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/DeviceSystem/DeviceSystem.h"
#include "UI/Config/PanelConfig.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Story/PanelStory.h"
#include "UI/Test/PanelTest.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(PanelTitle, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelTitle::Bindings()
{
    return {
        BindUIAttribute::Field("NewGameButton", newGame),
        BindUIAttribute::Field("RankButton", rank),
        BindUIAttribute::Field("OptionsButton", options),
        BindUIAttribute::Field("ExitButton", exit),
        BindUIAttribute::Field("TestButton", test),
    };
}

void PanelTitle::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {newGame, rank, options, exit, test})) return;
    AudioSystem::PlayMusic(Music::Title());
    newGame->OnClick().AddListener([this] { OnNewGame(); });
    rank->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelRank>(EmptyArgs);
    });
    options->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelConfig>(EmptyArgs);
    });
    exit->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        engine::Application::Quit();
    });
    // Registered either way: a hidden button cannot be pressed.
    test->Object().SetActive(DeviceSystem::Test);
    test->OnClick().AddListener([] { Util::OpenUI<PanelTest>(EmptyArgs); });
}

void PanelTitle::OnClose() {}

void PanelTitle::OnNewGame()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
    Util::OpenUI<PanelStory>(EmptyArgs);
}
