#pragma once

#include "System/ItemSystem/Item.h"
#include "System/UISystem/UIPanel.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class RichText;
class Toggle;
} // namespace engine

class ControlGood;

// Where a game is played: the status block, today's market, the cargo, the places and
// the stations. Opening it advances the fresh game to day 1; it redraws on "RefreshInfo"
// and "RefreshGood", heard on its own scope.
class PanelMain : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Main/PanelMain";
    // The opening argument of a continued game: the model already holds its day, so the
    // screen shows it as it stands instead of advancing a day.
    struct Continued {};

    void OnOpen(const ::Args& args) override;
    void OnClose() override;
    UILayer GetLayer() override { return UILayer::STATIC; }
    void Update() override;
    // The phone's Back on the screen itself leaves the game for the title, as 返回标题 in
    // the settings does.
    void Back() override { LeaveForTitle(); }

    // Back to the title with the game kept as it stands (the save holds it, and the title
    // offers to continue it): the one way out of a game, for the settings' 返回标题 and
    // the phone's Back.
    static void LeaveForTitle();

    // The eight status texts, read from the model now.
    void RefreshInfo();
    // Every market and cargo row shows its good as it stands now; rows keep no state of
    // their own beyond what this writes.
    void RefreshGood();

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    std::vector<ControlGood*> Rows(engine::GameObject* list, std::size_t count);
    void RegisterPlaces();
    void RegisterStations();
    // Turns on the station the continued game was at, before any station listens.
    void RestoreStation();
    void RegisterJournal();
    // The day number fades in afresh each time it changes, so a new day is seen.
    void AnimateDay();
    void ScrollToTop();
    // The debt's interest in money, and a warning with its day-end forecast while it grows
    // faster than the cash earns.
    void RefreshDebt();
    static void Buy(const std::shared_ptr<Item>& item);
    static void Sell(const std::shared_ptr<Item>& item);
    void OnStation(bool isOn);
    static void ShowDayCard(const engine::Toggle& toggle);
    void FloatGain(const ::Args& args);

    engine::Button* exit = nullptr;
    engine::RichText* hp = nullptr;
    engine::RichText* reputation = nullptr;
    engine::RichText* cash = nullptr;
    engine::RichText* cashRate = nullptr;
    engine::RichText* debt = nullptr;
    engine::RichText* debtRate = nullptr;
    engine::Button* bank = nullptr;
    engine::Button* hospital = nullptr;
    engine::Button* computer = nullptr;
    engine::Button* rental = nullptr;
    engine::Button* config = nullptr;
    engine::GameObject* market = nullptr;
    engine::RichText* cargoNum = nullptr;
    engine::GameObject* cargo = nullptr;
    engine::RichText* day = nullptr;
    engine::GameObject* stationList = nullptr;
    engine::Button* test = nullptr;
    // Beyond the screen's own widgets: opens the journal.
    engine::Button* journal = nullptr;
    engine::RichText* debtInterest = nullptr;
    engine::RichText* debtWarning = nullptr;
    int32_t shownDay = 0;
    int dayTween = 0;
    // Where the cargo row last clicked was on the canvas: the sale's gain floats there.
    engine::Rect soldRow;
};
