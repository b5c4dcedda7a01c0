/*
 * Supplies the widget bindings and the dismissal that quantity dialogs share. A derived dialog
 * returns SharedAnd from its Bindings, and calls ListenDismiss in OnOpen once the widgets are
 * bound. Both dismissing buttons then end in UISystem::CloseUIPanel, which runs the dialog's
 * OnClose.
 */
#include "UI/Common/QuantityDialog.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/UISystem/UISystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

std::vector<BindUIAttribute> QuantityDialog::SharedAnd(std::vector<BindUIAttribute> own)
{
    std::vector<BindUIAttribute> bindings{
        BindUIAttribute::Field("CloseButton", closeButton),
        BindUIAttribute::Field("TitleText", titleText),
        BindUIAttribute::Field("OKButton", okButton),
        BindUIAttribute::Field("CancelButton", cancelButton),
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Num_Input", numText),
        BindUIAttribute::Field("Num_Slider", numSlider),
    };
    bindings.insert(bindings.end(), own.begin(), own.end());
    return bindings;
}

void QuantityDialog::ListenDismiss()
{
    // Neither button is tested for null here, so the caller must check them first, as PanelMoney
    // does with AllBound.
    closeButton->OnClick().AddListener([this] { Dismiss(); });
    cancelButton->OnClick().AddListener([this] { Dismiss(); });
}

void QuantityDialog::Dismiss()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    UISystem::CloseUIPanel(PanelPath());
}
