/*
 * Runs the dialog for buying or selling one item. OnOpen unpacks the arguments into a State that
 * the listeners share, and Fill links the number field to the slider and sets the opening
 * quantity. Each slider change calls Preview, which works out a fresh TradeQuote for the lines of
 * figures. OnOK reads the slider, closes the dialog and passes a signed quantity to Make, asking
 * first when the sale would end the game.
 */
#include "UI/Trade/PanelTrade.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Haptics/Haptics.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/TradeQuote.h"
#include "UI/Common/QuantityInput.h"
#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <any>

ENGINE_REGISTER_COMPONENT(PanelTrade, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelTrade::Bindings()
{
    // SharedAnd adds these to the shared bindings, which is why fields such as okButton and
    // numSlider are used here but not listed.
    return SharedAnd({
        BindUIAttribute::Field("Price_Text", priceText),
        BindUIAttribute::Field("MaxLabel", maxLabel),
        BindUIAttribute::Field("TotalCaption", totalCaption),
        BindUIAttribute::Field("Total_Text", totalText),
        BindUIAttribute::Field("CashAfter_Text", cashAfterText),
        BindUIAttribute::Field("LoadAfter_Text", loadAfterText),
        BindUIAttribute::Field("Gain_Text", gainText),
        BindUIAttribute::Field("Contraband_Mark", contrabandMark),
        BindUIAttribute::Field("Reputation_Row", reputationRow),
        BindUIAttribute::Field("ReputationAfter_Text", reputationAfterText),
    });
}

// Close and cancel work before the arguments are looked at, so a dialog opened with bad
// arguments can still be dismissed.
void PanelTrade::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, titleText, okButton, cancelButton, nameText,
                                      numText, numSlider}))
        return;
    // Shared ownership lets the button and slider listeners go on using the state after OnOpen
    // returns.
    auto state = std::make_shared<State>();
    ListenDismiss();
    if (args.size() < 3) return;
    // The order is direction, item, largest quantity and, if wanted, opening quantity. A wrong
    // type gives null here instead of throwing.
    const bool* isBuy = std::any_cast<bool>(&args[0]);
    if (!isBuy) return;
    state->isBuy = *isBuy;
    const auto* item = std::any_cast<std::shared_ptr<Item>>(&args[1]);
    // Two separate failures: the argument is not an item pointer, or it is one that points to
    // nothing.
    if (!item || !*item) return;
    state->item = *item;
    const int32_t* quantity = std::any_cast<int32_t>(&args[2]);
    if (!quantity) return;
    const int32_t* opening = args.size() > 3 ? std::any_cast<int32_t>(&args[3]) : nullptr;
    // With a limit of 8, an opening of 12 becomes 8, one of -1 becomes 0, and none at all starts
    // at 8. The limit must not be negative, as std::clamp needs its low bound no higher than its
    // high one.
    Fill(state, *quantity, opening ? std::clamp(*opening, 0, *quantity) : *quantity);
}

void PanelTrade::OnClose() {}

void PanelTrade::Fill(const std::shared_ptr<State>& state, int32_t quantity, int32_t opening)
{
    titleText->SetText(state->isBuy ? "购买" : "出售");
    nameText->SetText(state->item->Name);
    QuantityInput::Link(*numText, *numSlider, quantity);
    // Wired before the lines of figures are checked, so a dialog lacking some of those can still
    // trade.
    okButton->OnClick().AddListener([this, state] { OnOK(*state); });
    if (!Util::AllBound(PanelPath(), {priceText, maxLabel, totalCaption, totalText, cashAfterText,
                                      loadAfterText, gainText}))
        return;
    FitText::SetNumber(*priceText, state->item->Price, "¥");
    maxLabel->SetText("最多 " + std::to_string(quantity));
    // The label doubles as a shortcut to the largest quantity when it carries a button; without
    // one it is plain text.
    if (auto* most = maxLabel->Object().GetComponent<engine::Button>())
        most->OnClick().AddListener(
            [this, quantity] { numSlider->SetValue(static_cast<float>(quantity)); });
    totalCaption->SetText(state->isBuy ? "合计" : "到手");
    numSlider->OnValueChanged().AddListener([this, state](float) { Preview(*state); });
    numSlider->SetValue(static_cast<float>(opening));
    // Called directly as well, so the figures are filled in even if setting the slider raises no
    // change event.
    Preview(*state);
    ShowContraband(*state);
}

void PanelTrade::ShowContraband(const State& state)
{
    if (!Util::AllBound(PanelPath(), {contrabandMark, reputationRow, reputationAfterText})) return;
    const bool illegal = state.item->IsIllegal;
    contrabandMark->SetActive(illegal);
    // Reputation matters only when contraband is sold, so a purchase shows the mark without this
    // row.
    reputationRow->SetActive(illegal && !state.isBuy);
    reputationAfterText->SetText(std::to_string(PlayerData::Reputation()) + " → " +
                                 std::to_string(Player::ReputationAfterSale(*state.item)));
}

namespace {

std::string Change(const std::string& before, const std::string& after)
{
    return before + " → " + after;
}

std::string GainLine(const Item& item, bool isBuy, int32_t count, const TradeQuote& q)
{
    // The order of the tests matters: a purchase has no gain to tell, a quantity of 0 leaves the
    // line blank, and a loss is settled before the even and profit cases.
    if (isBuy) return "买后均价 ¥" + FitText::Compact(q.costAfter) + "/件";
    if (count == 0) return "";
    if (q.atLoss)
        return "亏 <color=#A63A25>¥" + FitText::Compact(-static_cast<int64_t>(q.gain)) +
               "</color>，亏本只按单价 ¥" + FitText::Compact(item.Price) + " 收";
    if (q.gain == 0) return "不赚不亏，按单价收";
    return "赚 <color=#1F7A4A>¥" + FitText::Compact(q.gain) + "</color>（含加成 ¥" +
           FitText::Compact(q.bonus) + "）";
}

} // namespace

void PanelTrade::Preview(const State& state)
{
    const Item& item = *state.item;
    const int32_t count = QuantityInput::Chosen(*numSlider);
    // Read afresh on each call, so the quote starts from the player's present cash and load.
    const int32_t money = PlayerData::Money(), load = PlayerData::CargoNum();
    const TradeQuote q = TradeQuote::Of(item, state.isBuy, count, money, load);
    FitText::SetNumber(*totalText, q.total, "¥");
    const std::string max = "/" + std::to_string(PlayerData::CargoNumMax());
    // Both wordings are handed over, full figures first and the compact ones second, since two
    // amounts share one line.
    FitText::Set(*cashAfterText, Change(std::to_string(money), std::to_string(q.cashAfter)),
                 Change(FitText::Compact(money), FitText::Compact(q.cashAfter)));
    loadAfterText->SetText(Change(std::to_string(load) + max, std::to_string(q.loadAfter) + max));
    gainText->SetText(GainLine(item, state.isBuy, count, q));
}

// The dialog closes before the trade, whose refresh events redraw the main screen. A
// quantity of 0 trades nothing, a purchase as a sale. A sale that would cost the last of
// the reputation ends the game, so the player is asked once more before it is made.
void PanelTrade::OnOK(const State& state)
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
    const int32_t k = QuantityInput::Chosen(*numSlider);
    // Its own shared pointer, because the confirmation may be answered after this dialog and its
    // state are gone.
    const std::shared_ptr<Item> item = state.item;
    // Asks only for a contraband sale of at least one piece that leaves reputation at 0 or below;
    // if 3 would be left, the sale goes straight through.
    if (state.isBuy || k == 0 || !item->IsIllegal || Player::ReputationAfterSale(*item) > 0) {
        // The sign carries the direction: buying 5 passes 5, selling 5 passes -5.
        Make(*item, state.isBuy ? k : -k);
        return;
    }
    Util::OpenPanelConfirm(
        "出售",
        "名声只剩 " + std::to_string(PlayerData::Reputation()) +
            "，卖了这批就会被抓，游戏结束。还卖吗？",
        [item, k] { Make(*item, -k); }, [] {}, "照卖");
}

// Uses nothing of the panel, so the confirmation can call it after the dialog has closed.
void PanelTrade::Make(Item& item, int32_t num)
{
    Player::Trade(item, num);
    // Money changing hands sounds like it; a sale of nothing moves no money.
    if (num != 0) {
        AudioSystem::PlaySound(Sound::GachaOK());
        Haptics::Trade();
    }
}
