#include "UI/Rank/PanelRank.h"

#include "Define/Sound.h"
#include "Define/UIPath.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/UISystem/UISystem.h"
#include "UI/Rank/ControlRank.h"

#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(PanelRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelRank::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Content", content),
    };
}

void PanelRank::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, content})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    const ActorList best = ActorSystem::GetRank(10);
    for (size_t i = 0; i < best.size(); ++i)
        if (auto* row = AddControl<ControlRank>(UIPath::ControlRank, content))
            row->Init(static_cast<int32_t>(i) + 1, *best[i]);
}

void PanelRank::OnClose() {}
