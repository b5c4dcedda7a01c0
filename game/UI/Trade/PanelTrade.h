#pragma once

#include "System/ItemSystem/Item.h"
#include "UI/Common/QuantityDialog.h"

#include <memory>

namespace engine {
class RichText;
class Text;
} // namespace engine

// How many units of one good to buy or to sell. Opened through Util::OpenPanelTrade with
// the good, the largest quantity allowed and where the slider starts (the largest when not
// given); the "最多" button moves it to the largest. While
// the player picks the quantity, the dialog shows the unit price and what the trade comes
// to, worked out by TradeQuote exactly as the trade will do it.
class PanelTrade : public QuantityDialog {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Trade/PanelTrade";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    // Shared by the handlers of one opening.
    struct State {
        bool isBuy = false;
        std::shared_ptr<Item> item;
    };

    void OnOK(const State& state);
    void Fill(const std::shared_ptr<State>& state, int32_t quantity, int32_t opening);
    // What the chosen quantity comes to: total, cash and load afterwards, gain of a sale.
    void Preview(const State& state);
    // Contraband is marked, and a sale of it shows the reputation it leaves.
    void ShowContraband(const State& state);
    // The trade itself, once the player has agreed to what it does.
    static void Make(Item& item, int32_t num);

    // Beyond the shared widgets: the preview of the trade.
    engine::Text* priceText = nullptr;
    engine::Text* maxLabel = nullptr;
    engine::Text* totalCaption = nullptr;
    engine::Text* totalText = nullptr;
    engine::Text* cashAfterText = nullptr;
    engine::Text* loadAfterText = nullptr;
    engine::RichText* gainText = nullptr;
    engine::GameObject* contrabandMark = nullptr;
    engine::GameObject* reputationRow = nullptr;
    engine::Text* reputationAfterText = nullptr;
};
