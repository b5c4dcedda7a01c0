#include "System/Player.h"

#include "Model/EndReason.h"
#include "Model/Int32Math.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/ItemSystem/PriceMemory.h"
#include "System/Journal/Journal.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "System/TradeQuote.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <optional>
#include <string>

ENGINE_REGISTER_COMPONENT(Player, ENGINE_NO_PROPERTIES);

namespace {

void RefreshInfo()
{
    Eventer::Fire("RefreshInfo", EmptyArgs);
}

void RefreshGood()
{
    Eventer::Fire("RefreshGood", EmptyArgs);
}

// The results chart's point for today, as the game-over card would count it now.
void MarkWorth()
{
    GameInProgress::Story().Mark(PlayerData::Day, PlayerData::Score());
}

} // namespace

// The game's generator follows --seed too, so that a replay picks the same goods; without
// a seed it varies like the engine's.
void Player::Awake()
{
    SystemInit(this, "player");
    const std::optional<uint64_t> seed = engine::Engine::Current().GetSeed();
    Util::SeedRand(seed ? *seed + 1 : engine::Random::VaryingSeed());
}

void Player::Start()
{
    Object().DontDestroyOnLoad();
    Util::OpenFirstScreens();
}

// The old game's goods and stock go first, then its numbers; the event queue is left as
// it is, so unseen reports of the last game come after the first day's stories. What the
// player saw and did in the old game is forgotten last.
void Player::Init()
{
    ItemSystem::Init();
    PlayerData::Init();
    PriceMemory::Clear();
    Journal::Clear();
    GameInProgress::Begin();
}

void Player::NextDay()
{
    if (PlayerData::Day >= PlayerData::DayMax) {
        GameOver();
        return;
    }
    const int32_t paid = PlayerData::Interest(PlayerData::DebtRate, PlayerData::Debt);
    const int32_t earned = PlayerData::Interest(PlayerData::MoneyRate, PlayerData::Money());
    PlayerData::NextDay();
    GameInProgress::Story().Night(paid, earned);
    ItemSystem::RandomItem();
    MarkWorth();
    StorySystem::Fire();
    RefreshInfo();
    RefreshGood();
    GameInProgress::Keep();
}

// Safe to repeat: closing a panel that is not open and opening one that is both do nothing.
// The game stays kept until the game-over screen stores its score, so a crash in between
// brings the player back to that screen rather than losing the score.
void Player::GameOver()
{
    GameInProgress::Story().End = Model::EndReasonOf(PlayerData::HP(), PlayerData::Reputation());
    MarkWorth();
    Util::ShowGameOver();
    GameInProgress::SetOver();
}

std::string Player::GainWords(int32_t gain)
{
    if (gain > 0) return "赚 ¥" + std::to_string(gain);
    if (gain < 0) return "亏 ¥" + std::to_string(-static_cast<int64_t>(gain));
    return "不赚不亏";
}

// A trade of no units is no trade: no money, no journal line, and no reputation lost for
// contraband.
void Player::Trade(Item& item, int32_t num)
{
    if (num == 0) return;
    const int32_t before = PlayerData::Money();
    int32_t gain = 0;
    if (num >= 1)
        Buy(item, num);
    else
        gain = Sell(item, WrapSub(0, num));
    Note(item, num, before, gain);
    MarkWorth();
    if (num < 0) Eventer::Fire("SaleGain", {std::any(item.Id), std::any(gain)});
    RefreshInfo();
    RefreshGood();
    GameInProgress::Keep();
}

// The trade dialog's quote, made: the units join the holding at what they cost and the
// average follows from the total; on an empty stock nothing of an old cost remains.
void Player::Buy(Item& item, int32_t num)
{
    const TradeQuote q =
        TradeQuote::Of(item, true, num, PlayerData::Money(), PlayerData::CargoNum());
    PlayerData::SetMoney(q.cashAfter);
    item.Hold(q.numAfter, q.totalCostAfter);
}

int32_t Player::ReputationAfterSale(const Item& item)
{
    if (!item.IsIllegal) return PlayerData::Reputation();
    return WrapSub(PlayerData::Reputation(), PlayerData::IllegalCost());
}

// A sale at a profit pays the margin over what the units sold cost a second time; the
// penalty for contraband is per sale, whatever the units.
int32_t Player::Sell(Item& item, int32_t sold)
{
    if (item.IsIllegal) {
        Util::AddFlyText("由于售卖非法物品，名声下降了");
        PlayerData::SetReputation(ReputationAfterSale(item));
    }
    const TradeQuote q =
        TradeQuote::Of(item, false, sold, PlayerData::Money(), PlayerData::CargoNum());
    PlayerData::SetMoney(q.cashAfter);
    item.Num = q.numAfter;
    item.TotalCost = q.totalCostAfter;
    GameInProgress::Story().Sold({PlayerData::Day, sold, q.gain, item.Name});
    return q.gain;
}

// The journal's line: what changed hands, as the cash moved, and what a sale made over
// what the units cost.
void Player::Note(const Item& item, int32_t num, int32_t moneyBefore, int32_t gain)
{
    const int32_t moved = WrapSub(PlayerData::Money(), moneyBefore);
    const std::string units = item.Name + " " + std::to_string(num >= 1 ? num : -num) + "件 × ¥" +
                              std::to_string(item.Price);
    if (num >= 1)
        Journal::Add("买入", units + "，付 ¥" + std::to_string(-moved));
    else
        Journal::Add("卖出", units + "，收 ¥" + std::to_string(moved) + "，" + GainWords(gain));
}

// The bank dialog keeps num within cash and debt; nothing is checked here.
void Player::Bank(int32_t num)
{
    PlayerData::SetMoney(WrapSub(PlayerData::Money(), num));
    PlayerData::Debt = WrapSub(PlayerData::Debt, num);
    Journal::Add("银行",
                 "还款 ¥" + std::to_string(num) + "，欠款剩 ¥" + std::to_string(PlayerData::Debt));
    RefreshInfo();
    GameInProgress::Keep();
}

// At full health there is nothing to ask about: the doctor's answer comes at once.
void Player::Hospital()
{
    if (PlayerData::HP() >= PlayerData::FullHP) {
        Util::AddFlyText("医生：没病不需要来医院！");
        return;
    }
    const std::string content = std::to_string(PlayerData::HospitalPriceMult) +
                                "元治疗1点健康度，总共" +
                                std::to_string(PlayerData::HospitalPrice()) + "元，治吗？";
    // A question gets its own way out beside OK; closing the dialog did the same before.
    Util::OpenPanelConfirm("医院", content, &Player::Treat, [] {});
}

// Always full health; the price is taken again, since it may have changed while the
// dialog was open.
void Player::Treat()
{
    if (PlayerData::HP() >= PlayerData::FullHP) {
        Util::AddFlyText("医生：没病不需要来医院！");
        return;
    }
    if (PlayerData::Money() < PlayerData::HospitalPrice()) {
        Util::AddFlyText("医生：没有钱请不要来打扰我们工作！");
        return;
    }
    const int32_t price = PlayerData::HospitalPrice();
    PlayerData::SetMoney(WrapSub(PlayerData::Money(), price));
    PlayerData::SetHP(PlayerData::FullHP);
    Journal::Add("医院", "治疗付 ¥" + std::to_string(price) + "，健康回到 " +
                             std::to_string(PlayerData::FullHP));
    Util::AddFlyText("您恢复了健康！");
    RefreshInfo();
    GameInProgress::Keep();
}

// Without the cash there is nothing to ask about; with it, the question says what the
// money buys.
void Player::Rental()
{
    if (PlayerData::Money() < PlayerData::CargoPrice()) {
        Util::AddFlyText("中介：穷鬼看什么房！");
        return;
    }
    const std::string content = "是否要花" + std::to_string(PlayerData::CargoPrice()) +
                                "元租一个更大的仓库？仓库多放10件货（" +
                                std::to_string(PlayerData::CargoNumMax) + "→" +
                                std::to_string(WrapAdd(PlayerData::CargoNumMax, 10)) + "）。";
    Util::OpenPanelConfirm("租房中介", content, &Player::Rent, [] {});
}

void Player::Rent()
{
    const int32_t price = PlayerData::CargoPrice();
    if (PlayerData::Money() < price) {
        Util::AddFlyText("中介：穷鬼看什么房！");
        return;
    }
    PlayerData::SetMoney(WrapSub(PlayerData::Money(), price));
    PlayerData::CargoNumMax = WrapAdd(PlayerData::CargoNumMax, 10);
    Journal::Add("租房", "租仓库付 ¥" + std::to_string(price) + "，仓库容量 " +
                             std::to_string(PlayerData::CargoNumMax));
    Util::AddFlyText("您获得了更大的仓库！");
    RefreshInfo();
    GameInProgress::Keep();
}

void Player::InternetCafe()
{
    PlayerData::SetMoney(WrapAdd(PlayerData::Money(), 2));
    Util::AddFlyText("网吧老板向你支付网费两元");
    RefreshInfo();
    GameInProgress::Keep();
}
