#include "UI/Rank/ControlRank.h"

#include "Define/UIPath.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RichText.h"

#include <string>

ENGINE_REGISTER_COMPONENT(ControlRank, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlRank::Bindings()
{
    return {
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Score_Text", scoreText),
    };
}

void ControlRank::Init(int32_t key, const Actor& actor)
{
    if (!Util::AllBound(UIPath::ControlRank, {nameText, scoreText})) return;
    nameText->SetText(std::to_string(key) + "." + actor.Name);
    scoreText->SetText(std::to_string(actor.Score));
}
