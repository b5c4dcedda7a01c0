#include "System/StorySystem/Story/MoneyStory.h"

#include "System/Eventer.h"
#include "System/Int32Math.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The report names what was actually lost: at most 20, and no more than the cash held.
std::string TornTrousers()
{
    const int32_t money = PlayerData::Money();
    std::string report = money < 1 ? "裤子破了，但没有丢钱，真幸运。"
                                   : "裤子破了，丢了<color=red>" +
                                         std::to_string(std::min(money, 20)) + "</color>块。";
    PlayerData::SetMoney(WrapSub(money, 20));
    return report;
}

// Applies the branch `v` falls in and returns its report, if it has one. Below 0.2 the
// bounds are closed at the bottom, above 0.8 at the top; 0.2 to 0.8 inclusive is a quiet day.
std::optional<std::string> Apply(float v)
{
    if (v < 0.025f) {
        PlayerData::DebtRate += MoneyStory::RateStep;
        return "银行贷款加息<color=red>0.5%</color>。";
    }
    if (v < 0.05f) {
        PlayerData::MoneyRate -= MoneyStory::RateStep;
        return "银行储蓄降息<color=red>0.5%</color>。";
    }
    if (v < 0.1f) {
        PlayerData::Debt = WrapAdd(PlayerData::Debt, 500);
        return "睡在街头被人叫救护车送到医院，账单增加<color=red>500</color>块。";
    }
    if (v < 0.2f) return TornTrousers();
    if (v <= 0.8f) return std::nullopt;
    if (v <= 0.9f) {
        PlayerData::SetMoney(WrapAdd(PlayerData::Money(), 50));
        return "出门捡到<color=red>50</color>块，真幸运。";
    }
    if (v <= 0.95f) {
        PlayerData::MoneyRate += MoneyStory::RateStep;
        return "银行储蓄加息<color=red>0.5%</color>。";
    }
    PlayerData::DebtRate -= MoneyStory::RateStep;
    return "银行贷款降息<color=red>0.5%</color>。";
}

} // namespace

bool MoneyStory::Trigger()
{
    return engine::Random::Value() < 0.1f;
}

void MoneyStory::Effect()
{
    if (const auto report = Apply(engine::Random::Value())) StorySystem::AddInfo("事件", *report);
    Eventer::Fire("RefreshInfo", EmptyArgs);
}
