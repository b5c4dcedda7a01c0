#include "UI/Bank/PanelMoney.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Trade/QuantityInput.h"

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

void PanelMoney::OnOpen(const ::Args&)
{
    if (!Util::AllBound(PanelPath(), {closeButton, okButton, cancelButton, numText, numSlider}))
        return;
    closeButton->OnClick().AddListener([this] { Dismiss(); });
    cancelButton->OnClick().AddListener([this] { Dismiss(); });
    QuantityInput::Link(*numText, *numSlider, std::min(PlayerData::Money(), PlayerData::Debt));
    okButton->OnClick().AddListener([this] { OnOK(); });
}

void PanelMoney::OnClose() {}

void PanelMoney::Dismiss()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    UISystem::CloseUIPanel(PanelPath());
}

// Unlike the trade dialog, the bank pays before it closes.
void PanelMoney::OnOK()
{
    Player::Bank(QuantityInput::Chosen(*numSlider));
    AudioSystem::PlaySound(Sound::SwitchOn());
    UISystem::CloseUIPanel(PanelPath());
}
