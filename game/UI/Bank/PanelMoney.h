#pragma once

#include "UI/Common/QuantityDialog.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// Paying back the debt from cash: any amount up to the smaller of the two, fixed when the
// dialog opens. The debt and cash the chosen amount leaves are shown as it is chosen.
// Under the harder rules its switch opens it again as a loan (opened with Borrowing): any
// amount up to what the bank lends.
class PanelMoney : public QuantityDialog {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Bank/PanelMoney";
    struct Borrowing {};

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnOK();
    // The dialog's words and its switch for a loan or a repayment.
    void ShowMode();
    // Debt and cash after repaying the chosen amount.
    void Preview();

    // Beyond the shared widgets: what the repayment leaves.
    engine::Text* maxLabel = nullptr;
    engine::Text* debtAfterText = nullptr;
    engine::Text* cashAfterText = nullptr;
    engine::Button* borrowButton = nullptr;
    bool borrowing = false;
};
