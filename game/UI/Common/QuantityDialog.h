#pragma once

#include "System/UISystem/UIPanel.h"

#include <vector>

namespace engine {
class Button;
class InputField;
class RichText;
class Slider;
class Text;
} // namespace engine

// What the trade and bank dialogs share: a title, a name line, the number field and the
// slider kept in step by QuantityInput, and OK, cancel and close. Cancel and close both
// dismiss the dialog, so one that opened with bad arguments can still be closed.
class QuantityDialog : public UIPanel {
protected:
    // The shared widgets' bindings followed by the dialog's `own`; a dialog's Bindings()
    // returns this.
    std::vector<BindUIAttribute> SharedAnd(std::vector<BindUIAttribute> own);

    // Close and cancel dismiss the dialog from now on.
    void ListenDismiss();
    // Closes the dialog as its cancel button does, with the switch-off sound.
    void Dismiss();

    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::RichText* nameText = nullptr;
    engine::InputField* numText = nullptr;
    engine::Slider* numSlider = nullptr;
};
