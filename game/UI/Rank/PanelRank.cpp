#include "UI/Rank/PanelRank.h"

#include "Define/Sound.h"
#include "System/ActorSystem/ActorSystem.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/UISystem/UISystem.h"
#include "UI/Rank/ControlRank.h"

#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

#include <any>
#include <memory>

ENGINE_REGISTER_COMPONENT(PanelRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelRank::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Content", content),
    };
}

// Opened from the game-over screen, the argument is the entry just saved: its row is
// highlighted so the player finds the game they just played.
void PanelRank::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, content})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    const auto* latest = args.empty() ? nullptr : std::any_cast<std::shared_ptr<Actor>>(&args[0]);
    const ActorList best = ActorSystem::GetRank(10);
    for (size_t i = 0; i < best.size(); ++i)
        if (auto* row = AddControl<ControlRank>(content)) {
            row->Init(static_cast<int32_t>(i) + 1, *best[i]);
            if (latest && *latest == best[i]) {
                row->Highlight();
                latestRow = row;
            }
        }
    if (latestRow)
        Scope()->Listen(std::string(Data::StateChanged), [this](const ::Args&) {
            if (latestRow) latestRow->ShowSaveState(Data::State());
        });
}

void PanelRank::OnClose()
{
    latestRow = nullptr;
}
