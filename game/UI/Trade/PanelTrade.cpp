#include "UI/Trade/PanelTrade.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "UI/Trade/QuantityInput.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <any>

ENGINE_REGISTER_COMPONENT(PanelTrade, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelTrade::Bindings()
{
    return {
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("TitleText", titleText),
        BindUIAttribute::Field("OKButton", okButton),
        BindUIAttribute::Field("CancelButton", cancelButton),
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Num_Input", numText),
        BindUIAttribute::Field("Num_Slider", numSlider),
    };
}

// Close and cancel work before the arguments are looked at, so a dialog opened with bad
// arguments can still be dismissed.
void PanelTrade::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(), {closeButton, titleText, okButton, cancelButton, nameText,
                                      numText, numSlider}))
        return;
    auto state = std::make_shared<State>();
    state->panel = this;
    closeButton->OnClick().AddListener([this] { Dismiss(); });
    cancelButton->OnClick().AddListener([this] { Dismiss(); });
    if (args.size() < 3) return;
    const bool* isBuy = std::any_cast<bool>(&args[0]);
    if (!isBuy) return;
    state->isBuy = *isBuy;
    const auto* item = std::any_cast<std::shared_ptr<Item>>(&args[1]);
    if (!item || !*item) return;
    state->item = *item;
    const int32_t* quantity = std::any_cast<int32_t>(&args[2]);
    if (!quantity) return;
    Fill(state, *quantity);
}

void PanelTrade::OnClose() {}

void PanelTrade::Fill(const std::shared_ptr<State>& state, int32_t quantity)
{
    titleText->SetText(state->isBuy ? "购买" : "出售");
    nameText->SetText(state->item->Name);
    QuantityInput::Link(*numText, *numSlider, quantity);
    okButton->OnClick().AddListener([this, state] { OnOK(*state); });
}

void PanelTrade::Dismiss()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    UISystem::CloseUIPanel(PanelPath());
}

// The dialog closes before the trade, whose refresh events redraw the main screen.
void PanelTrade::OnOK(const State& state)
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
    const int32_t k = QuantityInput::Chosen(*numSlider);
    Player::Trade(*state.item, state.isBuy ? k : -k);
}
