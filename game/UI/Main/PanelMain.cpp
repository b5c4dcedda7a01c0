#include "UI/Main/PanelMain.h"

#include "Define/Music.h"
#include "Define/Sound.h"
#include "Model/Rules.h"
#include "Model/TradeOpening.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/DeviceSystem/DeviceSystem.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/ItemSystem/PriceMemory.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "UI/Bank/PanelMoney.h"
#include "UI/Config/PanelConfig.h"
#include "UI/Guide/PanelGuide.h"
#include "UI/Journal/PanelJournal.h"
#include "UI/Main/ControlGood.h"
#include "UI/Main/DayCardText.h"
#include "UI/Rank/PanelRank.h"
#include "UI/Test/PanelTest.h"
#include "UI/Title/PanelTitle.h"
#include "Util/FitText.h"
#include "Util/UIFormat.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <typeinfo>

ENGINE_REGISTER_COMPONENT(PanelMain, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> PanelMain::Bindings()
{
    return {
        BindUIAttribute::Field("Exit_Button", exit),
        BindUIAttribute::Field("HP_Text", hp),
        BindUIAttribute::Field("Reputation_Text", reputation),
        BindUIAttribute::Field("Cash_Text", cash),
        BindUIAttribute::Field("CashRate_Text", cashRate),
        BindUIAttribute::Field("Debt_Text", debt),
        BindUIAttribute::Field("DebtRate_Text", debtRate),
        BindUIAttribute::Field("Bank_Button", bank),
        BindUIAttribute::Field("Hospital_Button", hospital),
        BindUIAttribute::Field("Computer_Button", computer),
        BindUIAttribute::Field("Rental_Button", rental),
        BindUIAttribute::Field("Config_Button", config),
        BindUIAttribute::Field("MarketContent", market),
        BindUIAttribute::Field("Cargo_Text", cargoNum),
        BindUIAttribute::Field("CargoContent", cargo),
        BindUIAttribute::Field("Day_Text", day),
        BindUIAttribute::Field("StationList", stationList),
        BindUIAttribute::Field("TestButton", test),
        BindUIAttribute::Field("Journal_Button", journal),
        BindUIAttribute::Field("DebtInterest_Text", debtInterest),
        BindUIAttribute::Field("DebtWarning_Text", debtWarning),
    };
}

// The first day step fires its refresh events before the listeners exist, so the screen
// draws itself once by hand before it starts listening.
void PanelMain::OnOpen(const ::Args& args)
{
    if (!Util::AllBound(PanelPath(),
                        {hp, reputation, cash, cashRate, debt, debtRate, bank, hospital, computer,
                         rental, config, market, cargoNum, cargo, day, stationList, test}))
        return;
    AudioSystem::PlayMusic(Music::Main());
    const bool continued = !args.empty() && args[0].type() == typeid(Continued);
    if (continued)
        RestoreStation();
    else
        Player::NextDay();
    RefreshInfo();
    RefreshGood();
    Scope()->Listen("RefreshInfo", [this](const ::Args&) { RefreshInfo(); });
    Scope()->Listen("RefreshGood", [this](const ::Args&) { RefreshGood(); });
    RegisterPlaces();
    RegisterStations();
    test->Object().SetActive(DeviceSystem::Test);
    test->OnClick().AddListener([] { Util::OpenUI<PanelTest>(EmptyArgs); });
    RegisterJournal();
    Scope()->Listen("SaleGain", [this](const ::Args& args) { FloatGain(args); });
    if (continued) GameInProgress::ShowUnread();
}

// Added after everything the screen's opening does, so it changes none of it.
void PanelMain::RegisterJournal()
{
    if (!Util::AllBound(PanelPath(), {journal})) return;
    journal->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelJournal>(EmptyArgs);
    });
}

void PanelMain::OnClose() {}

void PanelMain::LeaveForTitle()
{
    AudioSystem::PlaySound(Sound::SwitchOff());
    Util::CloseUI<PanelMain>();
    Util::OpenUI<PanelTitle>(EmptyArgs);
}

void PanelMain::RefreshInfo()
{
    hp->SetText(std::to_string(PlayerData::HP()));
    reputation->SetText(std::to_string(PlayerData::Reputation()));
    FitText::SetNumber(*cash, PlayerData::Money());
    cashRate->SetText(UIFormat::Percent(PlayerData::MoneyRate()));
    FitText::SetNumber(*debt, PlayerData::Debt());
    debtRate->SetText(UIFormat::Percent(PlayerData::DebtRate()));
    RefreshDebt();
    cargoNum->SetText(std::to_string(PlayerData::CargoNum()) + "/" +
                      std::to_string(PlayerData::CargoNumMax()));
    day->SetText("第" + std::to_string(PlayerData::Day()) + "/" +
                 std::to_string(PlayerData::DayMax()) + "天");
    if (PlayerData::Day() != shownDay) {
        AnimateDay();
        ScrollToTop();
    }
    shownDay = PlayerData::Day();
}

// Net worth moves with the cash's interest and against the debt's; while the debt's is the
// larger, doing nothing loses money every day, which a rate in percent does not make plain.
void PanelMain::RefreshDebt()
{
    if (!Util::AllBound(PanelPath(), {debtInterest, debtWarning})) return;
    const int32_t perDay = PlayerData::Interest(PlayerData::DebtRate(), PlayerData::Debt());
    const int32_t earned = PlayerData::Interest(PlayerData::MoneyRate(), PlayerData::Money());
    debtInterest->SetText(perDay > 0 ? "−¥" + FitText::Compact(perDay) + "/天" : "");
    if (PlayerData::Debt() <= 0 || perDay <= earned) {
        debtWarning->SetText("");
        return;
    }
    const int32_t last = Model::Rules::Compounded(PlayerData::DebtRate(), PlayerData::Debt(),
                                                  PlayerData::DayMax() - PlayerData::Day());
    debtWarning->SetText("欠款涨得比身家快：照这样，第" + std::to_string(PlayerData::DayMax()) +
                         "天要欠 ¥" + FitText::Compact(last));
}

// A new day is a new market: its list is read from the top, not from wherever
// yesterday's was left.
void PanelMain::ScrollToTop()
{
    for (engine::GameObject* list : {market, cargo}) {
        engine::GameObject* view = list->Parent();
        if (auto* scroll = view ? view->GetComponent<engine::ScrollView>() : nullptr)
            scroll->SetOffset(0);
    }
}

// Starts above nothing, so the number is never gone while it fades.
void PanelMain::AnimateDay()
{
    // The group is added on first use and found again on later days, so the prefab need not carry
    // one.
    auto* group = day->Object().GetComponent<engine::OpacityGroup>();
    if (!group) group = &day->Object().AddComponent<engine::OpacityGroup>();
    // Two fades would fight over the same alpha, and the older one finishing would clear the
    // handle of the newer. A dayTween of 0 means that no fade is running.
    if (dayTween) engine::Tween::Kill(dayTween);
    group->SetAlpha(0.15f);
    dayTween = engine::Tween::Fade(*group, 1, 0.6f, [this] { dayTween = 0; });
}

// Destruction waits for the end of the frame, so the children can be walked by index.
void PanelMain::RefreshGood()
{
    const std::vector<std::shared_ptr<Item>> sellable = ItemSystem::GetSellableItem();
    std::vector<std::shared_ptr<Item>> carried;
    for (const std::shared_ptr<Item>& item : ItemSystem::Items())
        if (item->Num > 0) carried.push_back(item);
    const std::vector<ControlGood*> marketRows = Rows(market, sellable.size());
    for (size_t i = 0; i < marketRows.size(); ++i) {
        const std::shared_ptr<Item>& item = sellable[i];
        ControlGood* row = marketRows[i];
        row->Init(item->Name, item->Price, 0, [item] { Buy(item); });
        row->ShowMemory(item->Price, PriceMemory::Get(item->Id));
        row->MarkContraband(item->IsIllegal);
    }
    const std::vector<ControlGood*> cargoRows = Rows(cargo, carried.size());
    for (size_t i = 0; i < cargoRows.size(); ++i) {
        const std::shared_ptr<Item>& item = carried[i];
        ControlGood* row = cargoRows[i];
        engine::GameObject* rowObject = &row->Object();
        row->Init(item->Name, item->Cost, item->Num, [this, item, rowObject] {
            soldRow = engine::RectTransform::ScreenRect(*rowObject);
            Sell(item);
        });
        row->ShowToday(*item);
        row->MarkContraband(item->IsIllegal);
    }
}

// The list's first `count` rows, kept from the last refresh where there are enough and
// built from the prefab where not; the rows beyond them, and anything else in the list,
// go. Building a row costs far more than writing its texts, and a list shows after
// every trade and every move.
std::vector<ControlGood*> PanelMain::Rows(engine::GameObject* list, size_t count)
{
    std::vector<ControlGood*> rows;
    for (int i = 0; i < list->ChildCount(); ++i) {
        engine::GameObject* child = list->GetChild(i);
        if (child->IsDestroying()) continue;
        auto* row = child->GetComponent<ControlGood>();
        if (row && rows.size() < count)
            rows.push_back(row);
        else
            engine::GameObject::Destroy(child);
    }
    while (rows.size() < count) {
        ControlGood* row = AddControl<ControlGood>(list);
        if (!row) break;
        rows.push_back(row);
    }
    return rows;
}

void PanelMain::RegisterPlaces()
{
    bank->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelMoney>(EmptyArgs);
    });
    // The hospital and the rental office go straight to Player, which decides what happens, while
    // the other places open a panel.
    hospital->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Player::Hospital();
    });
    computer->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelRank>(EmptyArgs);
    });
    rental->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Player::Rental();
    });
    config->OnClick().AddListener([] {
        AudioSystem::PlaySound(Sound::SwitchOn());
        Util::OpenUI<PanelConfig>(EmptyArgs);
    });
}

// Stations hidden at this moment stay out of the journey for the whole game.
void PanelMain::RegisterStations()
{
    std::vector<engine::Toggle*> toggles;
    stationList->GetComponentsInChildren(toggles);
    for (engine::Toggle* toggle : toggles)
        if (toggle->Object().ActiveInHierarchy())
            toggle->OnValueChanged().AddListener([this](bool isOn) { OnStation(isOn); });
}

// The group turns the others off; nobody listens yet, so no day passes.
void PanelMain::RestoreStation()
{
    const std::string& station = PlayerData::Game().Station;
    if (station.empty()) return;
    std::vector<engine::Toggle*> toggles;
    stationList->GetComponentsInChildren(toggles);
    for (engine::Toggle* toggle : toggles)
        if (toggle->Object().Name() == station) toggle->SetIsOn(true);
}

void PanelMain::Buy(const std::shared_ptr<Item>& item)
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    const auto nothing = [] {};
    if (PlayerData::Money() < item->Price) {
        Util::OpenPanelConfirm("市场", "买不起别瞎看！", nothing);
        return;
    }
    if (PlayerData::CargoNum() < PlayerData::CargoNumMax()) {
        const int32_t affordable = item->Price == 0 ? 0 : PlayerData::Money() / item->Price;
        const int32_t most =
            std::min(affordable, PlayerData::CargoNumMax() - PlayerData::CargoNum());
        Util::OpenPanelTrade(true, item, most, Model::OpeningPurchase(most));
        return;
    }
    Util::OpenPanelConfirm("市场", "你手都拿不下了！", nothing);
}

void PanelMain::Sell(const std::shared_ptr<Item>& item)
{
    AudioSystem::PlaySound(Sound::SwitchOn());
    // Rows of goods not traded today stay clickable, so the refusal is made here. Otherwise the
    // whole holding is the upper limit.
    if (item->Sellable)
        Util::OpenPanelTrade(false, item, item->Num);
    else
        Util::OpenPanelConfirm("市场", "今天这里不收这个！", [] {});
}

// Only the station left behind acts, so moving between stations is exactly one day; the
// group has turned the new one on by then, and the journey goes there.
void PanelMain::OnStation(bool isOn)
{
    if (isOn) return;
    AudioSystem::PlaySound(Sound::Metro());
    std::vector<engine::Toggle*> toggles;
    stationList->GetComponentsInChildren(toggles);
    std::string station;
    const engine::Toggle* reached = nullptr;
    for (engine::Toggle* toggle : toggles)
        if (toggle->IsOn()) {
            station = toggle->Object().Name();
            reached = toggle;
        }
    Player::NextDay(station);
    if (reached && !PlayerData::Over()) ShowDayCard(*reached);
}

// Where and when the journey ended and what the night's interest did, over whatever
// reports the day has queued; the pointer passes through it.
void PanelMain::ShowDayCard(const engine::Toggle& toggle)
{
    std::string station = toggle.Object().Name();
    if (engine::GameObject* label = toggle.Object().Find("Label"))
        if (const auto* text = label->GetComponent<engine::Text>()) station = text->text;
    const Model::Ledger& story = GameInProgress::Story();
    Eventer::Fire("ShowDayCard", {std::any("第" + std::to_string(PlayerData::Day()) + "/" +
                                           std::to_string(PlayerData::DayMax()) + "天"),
                                  std::any(station),
                                  std::any(DayCardText::Night(story.LastPaid, story.LastEarned))});
}

// Shown where the sold row was, so the gain is seen beside the good it came from; like
// every passing notice, it floats on the notice layer.
void PanelMain::FloatGain(const ::Args& args)
{
    if (args.size() < 2) return;
    const auto* gain = std::any_cast<int32_t>(&args[1]);
    if (!gain) return;
    Eventer::Fire("AddGainFloat", {std::any(*gain), std::any(soldRow)});
}

// However the notice that ended the game was closed, the game is over: the game-over
// screen takes the place of this one once no dialog is up. The guide (a first game's, or
// one asked for) waits, like the game-over screen, for the day's reports to be read.
void PanelMain::Update()
{
    if (PlayerData::Over() && !Util::OpenConfirm()) Player::GameOver();
    PanelGuide::OpenIfAsked();
}
