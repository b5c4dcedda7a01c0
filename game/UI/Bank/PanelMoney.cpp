#include "UI/Bank/PanelMoney.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/QuantityInput.h"

#include "Model/Int32Math.h"
#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PanelMoney, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelMoney::Bindings()
{
    return SharedAnd({
        BindUIAttribute::Field("MaxLabel", maxLabel),
        BindUIAttribute::Field("DebtAfter_Text", debtAfterText),
        BindUIAttribute::Field("CashAfter_Text", cashAfterText),
    });
}

void PanelMoney::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, okButton, cancelButton, numText, numSlider}))
        return;
    ListenDismiss();
    const int32_t most = std::min(PlayerData::Money(), PlayerData::Debt());
    QuantityInput::Link(*numText, *numSlider, most);
    okButton->OnClick().AddListener([this] { OnOK(); });
    if (!Util::AllBound(PanelPath(), {maxLabel, debtAfterText, cashAfterText})) return;
    maxLabel->SetText("最多 " + std::to_string(most));
    numSlider->OnValueChanged().AddListener([this](float) { Preview(); });
    Preview();
}

// The same arithmetic as Player::Bank: the cash never goes below 0.
void PanelMoney::Preview()
{
    const int32_t k = QuantityInput::Chosen(*numSlider);
    const int32_t cash = PlayerData::Money(), debt = PlayerData::Debt();
    const int32_t cashAfter = std::max(0, WrapSub(cash, k)), debtAfter = WrapSub(debt, k);
    const auto change = [](int32_t from, int32_t to, auto form) {
        return form(from) + " → " + form(to);
    };
    const auto plain = [](int32_t v) { return std::to_string(v); };
    const auto compact = [](int32_t v) { return FitText::Compact(v); };
    FitText::Set(*debtAfterText, change(debt, debtAfter, plain), change(debt, debtAfter, compact));
    FitText::Set(*cashAfterText, change(cash, cashAfter, plain), change(cash, cashAfter, compact));
}

void PanelMoney::OnClose() {}

// Unlike the trade dialog, the bank pays before it closes; an amount of 0 (an emptied
// field) pays nothing and notes nothing.
void PanelMoney::OnOK()
{
    if (const int32_t k = QuantityInput::Chosen(*numSlider); k > 0) Player::Bank(k);
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
}
