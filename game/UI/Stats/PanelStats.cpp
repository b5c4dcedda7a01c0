/*
 * Reads the stored statistics once at opening and writes them to the page. The stored text is
 * parsed into Statistics, its rows are combined into one for the three headline figures, and
 * StatsText words the lines by ruleset. With no finished game the figures become dashes and a
 * sentence takes the place of the lines.
 */
#include "UI/Stats/PanelStats.h"

#include "Define/Sound.h"
#include "Model/Statistics.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Data.h"
#include "System/UISystem/UISystem.h"
#include "UI/Over/PanelOver.h"
#include "UI/Over/ResultsText.h"
#include "UI/Stats/StatsText.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(PanelStats, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelStats::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("Played_Text", playedText),
        BindUIAttribute::Field("Best_Text", bestText),
        BindUIAttribute::Field("Average_Text", averageText),
        BindUIAttribute::Field("ByRuleset_Text", byRulesetText),
    };
}

// A store value that is not this page's text (or none) counts as no game yet.
void PanelStats::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(),
                        {closeButton, playedText, bestText, averageText, byRulesetText}))
        return;
    closeButton->OnClick().AddListener([this] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(PanelPath());
    });
    std::string text;
    // The result is dropped on purpose: whatever is left in the text goes through FromText, and a
    // failed parse falls back to empty statistics.
    static_cast<void>(Data::TryGet(PanelOver::StatisticsKey, text));
    const Model::Statistics stats = Model::Statistics::FromText(text).value_or(Model::Statistics{});
    const Model::Statistics::Row all = stats.All();
    playedText->SetText(std::to_string(all.Played));
    // A dash keeps having no games apart from a best score of 0. Played is tested before each use
    // of Average too, so no average is asked of zero games.
    bestText->SetText(all.Played == 0 ? "—" : StatsText::Money(all.Best));
    // Coloured by sign, as the game-over card colours a score.
    if (all.Played > 0) {
        bestText->color = engine::ParseColor(ResultsText::ScoreColor(all.Best));
        averageText->color = engine::ParseColor(ResultsText::ScoreColor(all.Average()));
    }
    averageText->SetText(all.Played == 0 ? "—" : StatsText::Money(all.Average()));
    byRulesetText->SetText(all.Played == 0 ? NoneYet : StatsText::ByRuleset(stats));
}
