/*
 * Writes a leaderboard entry into its row and, on a separate call, marks that row as the latest
 * result.
 */
#include "UI/Rank/ControlRank.h"

#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

#include <string>

ENGINE_REGISTER_COMPONENT(ControlRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlRank::Bindings()
{
    return {
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Score_Text", scoreText),
        BindUIAttribute::Field("New_Badge", newBadge),
    };
}

void ControlRank::Init(int32_t key, const Actor& actor)
{
    if (!Util::AllBound(Prefab, {nameText, scoreText})) return;
    nameText->SetText(std::to_string(key) + "." + actor.Name);
    FitText::SetNumber(*scoreText, actor.Score);
}

void ControlRank::Highlight()
{
    // The badge is checked here and not in Init, so a row without one still shows its name and
    // score.
    if (!Util::AllBound(Prefab, {newBadge})) return;
    newBadge->SetActive(true);
    // The tint is optional: a row without an image is marked by the badge alone.
    if (auto* image = Object().GetComponent<engine::Image>())
        image->SetColor(engine::Color{251, 239, 213, 255});
}
