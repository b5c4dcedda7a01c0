/*
 * Fills one leaderboard row and, for the game just finished, marks it with a tint and a badge.
 * Init writes the place, name and score; Highlight is an extra step for one row and ends by
 * passing the current save state to ShowSaveState. ShowSaveState rewrites only the badge's words,
 * so it can be called again each time the state changes.
 */
#include "UI/Rank/ControlRank.h"

#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(ControlRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlRank::Bindings()
{
    return {
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Score_Text", scoreText),
        BindUIAttribute::Field("New_Badge", newBadge),
        BindUIAttribute::Field("Badge_Text", badgeText),
    };
}

void ControlRank::Init(int32_t key, const Actor& actor)
{
    // The badge parts are left to Highlight and ShowSaveState to check, so a row without them
    // still shows its name and score.
    if (!Util::AllBound(Prefab, {nameText, scoreText})) return;
    nameText->SetText(std::to_string(key) + "." + actor.Name);
    FitText::SetNumber(*scoreText, actor.Score);
}

void ControlRank::Highlight()
{
    if (!Util::AllBound(Prefab, {newBadge, nameText})) return;
    newBadge->SetActive(true);
    // The badge takes the end of the name's line, so a long name goes onto a second line
    // rather than under the badge or into a smaller font.
    if (auto* rect = nameText->Object().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({NameBesideBadge, rect->SizeDelta().y});
    nameText->wrap = true;
    if (auto* image = Object().GetComponent<engine::Image>())
        image->SetColor(engine::Color{251, 239, 213, 255});
    // Shows the state as of now; the row listens for nothing itself, so later changes must come
    // from its owner.
    ShowSaveState(Data::State());
}

void ControlRank::ShowSaveState(Data::SaveState state)
{
    if (!Util::AllBound(Prefab, {badgeText})) return;
    switch (state) {
    case Data::SaveState::Saved: badgeText->SetText(std::string(SavedBadge)); break;
    case Data::SaveState::Saving: badgeText->SetText(std::string(SavingBadge)); break;
    case Data::SaveState::Failed: badgeText->SetText(std::string(FailedBadge)); break;
    }
}
