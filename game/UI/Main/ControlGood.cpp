#include "UI/Main/ControlGood.h"

#include "Define/UIPath.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

ENGINE_REGISTER_COMPONENT(ControlGood, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlGood::Bindings()
{
    return {
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Price_Text", priceText),
        BindUIAttribute::Field("Num_Text", numText),
    };
}

void ControlGood::Init(const std::string& goodName, int32_t price, int32_t num,
                       std::function<void()> action)
{
    if (!Util::AllBound(UIPath::ControlGood, {nameText, priceText, numText})) return;
    nameText->SetText(goodName);
    priceText->SetText(std::to_string(price));
    numText->SetText(num != 0 ? std::to_string(num) : "∞");
    if (auto* button = Object().GetComponent<engine::Button>())
        button->OnClick().AddListener(std::move(action));
}
