#pragma once

#include "System/ItemSystem/Item.h"
#include "System/UISystem/UIPanel.h"

#include <memory>

namespace engine {
class Button;
class InputField;
class RichText;
class Slider;
class Text;
} // namespace engine

// How many units of one good to buy or to sell. Opened through Util::OpenPanelTrade with
// the good and the largest quantity allowed, which is also where the slider starts.
class PanelTrade : public UIPanel {
public:
    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    // Shared by the handlers of one opening.
    struct State {
        PanelTrade* panel = nullptr;
        bool isBuy = false;
        std::shared_ptr<Item> item;
    };

    void Dismiss();
    void OnOK(const State& state);
    void Fill(const std::shared_ptr<State>& state, int32_t quantity);

    engine::Button* closeButton = nullptr;
    engine::Text* titleText = nullptr;
    engine::Button* okButton = nullptr;
    engine::Button* cancelButton = nullptr;
    engine::RichText* nameText = nullptr;
    engine::InputField* numText = nullptr;
    engine::Slider* numSlider = nullptr;
};
