#include "UI/Story/PanelStory.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "UI/Main/PanelMain.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(PanelStory, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelStory::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("NewButton", newButton),
    };
}

void PanelStory::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, newButton})) return;
    closeButton->OnClick().AddListener([this] { OnCloseButton(); });
    newButton->OnClick().AddListener([this] { OnNewButton(); });
}

void PanelStory::OnClose() {}

// The title opens before this screen closes, so the title music starts anew.
void PanelStory::OnCloseButton()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    Util::OpenUI<PanelTitle>(EmptyArgs);
    UISystem::CloseUIPanel(PanelPath());
}

// The model is reset only here, so going back to the title leaves the last game alone.
void PanelStory::OnNewButton()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
    Player::Init();
    Util::OpenUI<PanelMain>(EmptyArgs);
}
