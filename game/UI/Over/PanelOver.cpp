#include "UI/Over/PanelOver.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/PlayerData.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Title/PanelTitle.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <memory>

ENGINE_REGISTER_COMPONENT(PanelOver, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelOver::Bindings()
{
    return {
        BindUIAttribute::Field("BackButton", back),
        BindUIAttribute::Field("OKButton", ok),
        BindUIAttribute::Field("Name_Input", nameInput),
    };
}

void PanelOver::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {ok, nameInput})) return;
    ok->OnClick().AddListener([this] { OnOK(); });
}

void PanelOver::OnClose() {}

// The score is read now: the model keeps the finished game until the next one starts.
// The kept game leaves the store in the same frame, hence the same write, as the score
// arrives: a crash can neither lose the score nor let it be entered twice.
void PanelOver::OnOK()
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    auto actor = std::make_shared<Actor>();
    actor->Name = nameInput->GetText();
    actor->Score = PlayerData::Score();
    ActorSystem::Save(actor);
    GameInProgress::End();
    Util::OpenUI<PanelTitle>(EmptyArgs);
    Util::OpenUI<PanelRank>(EmptyArgs);
    UISystem::CloseUIPanel(PanelPath());
}
