/*
 * Lists the journal's entries, latest first, with a chart of the game's story above the panel's
 * other duties. Everything is read once in OnOpen, so a later entry shows only when the panel is
 * opened again.
 */
#include "UI/Journal/PanelJournal.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/Journal/Journal.h"
#include "System/UISystem/UISystem.h"
#include "UI/Journal/ControlJournal.h"
#include "UI/Over/ResultsText.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/LineChart.h"

ENGINE_REGISTER_COMPONENT(PanelJournal, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelJournal::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Content", content),
        BindUIAttribute::Field("Empty", empty),
        BindUIAttribute::Field("Worth_Chart", worthChart),
    };
}

void PanelJournal::OnOpen(const ::Args&)
{
    // The chart is left out of this check and tested on its own below, so a prefab without it
    // still shows the list.
    if (!Util::AllBound(PanelPath(), {closeButton, content, empty})) return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    const auto& entries = Journal::Entries();
    empty->SetActive(entries.empty());
    // Entries are walked from the back, which puts the last one recorded in the first row. A row
    // that could not be made is skipped.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (auto* row = AddControl<ControlJournal>(content)) row->Init(*it);
    if (worthChart) worthChart->SetValues(ResultsText::Series(GameInProgress::Story()));
}

void PanelJournal::OnClose() {}
