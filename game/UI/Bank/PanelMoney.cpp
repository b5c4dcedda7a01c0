/*
 * Runs one quantity dialog in two modes, repaying debt or borrowing, with the mode settled on
 * opening from the ruleset and the arguments. OnOpen works out the upper limit, words the dialog,
 * links number field and slider, and wires the buttons. Slider changes recompute the preview from
 * the player's current cash and debt, and OK reads the same slider to send the amount. Switching
 * modes closes the dialog and opens a new one.
 */
#include "UI/Bank/PanelMoney.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/QuantityInput.h"

#include "Model/HardRules.h"
#include "Model/Int32Math.h"
#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBase.h"

#include <any>

#include <algorithm>

ENGINE_REGISTER_COMPONENT(PanelMoney, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelMoney::Bindings()
{
    return SharedAnd({
        BindUIAttribute::Field("MaxLabel", maxLabel),
        BindUIAttribute::Field("DebtAfter_Text", debtAfterText),
        BindUIAttribute::Field("CashAfter_Text", cashAfterText),
        BindUIAttribute::Field("BorrowButton", borrowButton),
    });
}

void PanelMoney::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, okButton, cancelButton, numText, numSlider}))
        return;
    ListenDismiss();
    const bool hard = PlayerData::Rules().Kind == Model::RulesetKind::HARD;
    // The pointer form of any_cast yields null for an argument of another type instead of
    // throwing, and the empty check must come first because args[0] needs an element. Outside the
    // hard ruleset the argument is ignored.
    borrowing = hard && !args.empty() && std::any_cast<Borrowing>(&args[0]);
    // With 300 in cash and a debt of 500, a repayment is limited to 300.
    const int32_t most = borrowing
                             ? Model::HardRules::MostLent(PlayerData::Game(), PlayerData::Rules())
                             : std::min(PlayerData::Money(), PlayerData::Debt());
    if (borrowButton) {
        borrowButton->Object().SetActive(hard);
        borrowButton->OnClick().AddListener([this] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            const bool toLoan = !borrowing;
            // The close has to come first: UISystem refuses to open a path that is still
            // registered, and closing frees it at once.
            UISystem::CloseUIPanel(PanelPath());
            Util::OpenUI<PanelMoney>(toLoan ? ::Args{Borrowing{}} : EmptyArgs);
        });
    }
    ShowMode();
    QuantityInput::Link(*numText, *numSlider, most);
    okButton->OnClick().AddListener([this] { OnOK(); });
    // OK is wired before this check, so a resource without these labels still takes payments and
    // only loses the limit and the preview.
    if (!Util::AllBound(PanelPath(), {maxLabel, debtAfterText, cashAfterText})) return;
    maxLabel->SetText("最多 " + std::to_string(most));
    numSlider->OnValueChanged().AddListener([this](float) { Preview(); });
    // The listener reacts to later changes only; this call fills in the figures for the starting
    // amount.
    Preview();
}

void PanelMoney::ShowMode()
{
    const auto set = [this](std::string_view name, const std::string& text) {
        if (engine::GameObject* object = Util::FindName(&Object(), name))
            if (auto* label = object->GetComponent<engine::TextBase>()) label->SetText(text);
    };
    if (borrowButton)
        if (engine::GameObject* label = Util::FindName(&borrowButton->Object(), "Label"))
            if (auto* text = label->GetComponent<engine::TextBase>())
                text->SetText(borrowing ? "改为还款" : "改为借款");
    // A repayment keeps the prefab's own words. They never need restoring, since a switch of mode
    // loads the prefab again.
    if (!borrowing) return;
    set("TitleText", "银行借款");
    set("NameCaption",
        "向银行借钱，欠款最多到 " + std::to_string(PlayerData::Rules().Hard.LendLimit) + " 元");
    set("Name_Text", "借款金额");
    set("Hint", "借来的钱和欠款一样，每天涨一成。");
}

// The same arithmetic as the bank's: the cash never goes below 0 on a repayment.
void PanelMoney::Preview()
{
    const int32_t k = QuantityInput::Chosen(*numSlider);
    const int32_t cash = PlayerData::Money(), debt = PlayerData::Debt();
    // Borrowing 200 with 100 in cash and a debt of 500 shows 300 and 700; repaying 100 instead
    // shows 0 and 400.
    const int32_t cashAfter = borrowing ? WrapAdd(cash, k) : std::max(0, WrapSub(cash, k));
    const int32_t debtAfter = borrowing ? WrapAdd(debt, k) : WrapSub(debt, k);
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
    if (const int32_t k = QuantityInput::Chosen(*numSlider); k > 0) {
        if (borrowing)
            Player::Apply(Model::Action::Borrow(k));
        else
            Player::Bank(k);
    }
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
}
