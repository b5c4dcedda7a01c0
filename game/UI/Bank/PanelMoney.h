#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class InputField;
class RichText;
class Slider;
class Text;
} // namespace engine

// Paying back the debt from cash: any amount up to the smaller of the two, fixed when the
// dialog opens. The debt and cash the chosen amount leaves are shown as it is chosen.
class PanelMoney : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Bank/PanelMoney";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void Dismiss();
    void OnOK();
    // Debt and cash after repaying the chosen amount.
    void Preview();

    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::RichText* nameText = nullptr;
    engine::InputField* numText = nullptr;
    engine::Slider* numSlider = nullptr;

    // Beyond the bound widgets above: what the repayment leaves.
    engine::Text* maxLabel = nullptr;
    engine::Text* debtAfterText = nullptr;
    engine::Text* cashAfterText = nullptr;
};
