#include "System/StorySystem/Story/MoneyStory.h"

#include "Model/Int32Math.h"
#include "Model/Texts.h"
#include "System/Eventer.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <optional>

namespace {

using Model::Report;
using Model::ReportKind;

// The report names what was actually lost: at most 20, and no more than the cash held.
Report TornTrousers()
{
    const int32_t money = PlayerData::Money();
    PlayerData::SetMoney(WrapSub(money, 20));
    return Report::Of(ReportKind::TORN_TROUSERS, 0, money < 1 ? 0 : std::min(money, 20));
}

// Applies the branch `v` falls in and returns its report, if it has one. Below 0.2 the
// bounds are closed at the bottom, above 0.8 at the top; 0.2 to 0.8 inclusive is a quiet day.
std::optional<Report> Apply(float v)
{
    if (v < 0.025f) {
        PlayerData::DebtRate += MoneyStory::RateStep;
        return Report::Of(ReportKind::DEBT_RATE_UP, 0, 0);
    }
    if (v < 0.05f) {
        PlayerData::MoneyRate -= MoneyStory::RateStep;
        return Report::Of(ReportKind::SAVING_RATE_DOWN, 0, 0);
    }
    if (v < 0.1f) {
        PlayerData::Debt = WrapAdd(PlayerData::Debt, 500);
        return Report::Of(ReportKind::AMBULANCE, 0, 500);
    }
    if (v < 0.2f) return TornTrousers();
    if (v <= 0.8f) return std::nullopt;
    if (v <= 0.9f) {
        PlayerData::SetMoney(WrapAdd(PlayerData::Money(), 50));
        return Report::Of(ReportKind::FOUND_MONEY, 0, 50);
    }
    if (v <= 0.95f) {
        PlayerData::MoneyRate += MoneyStory::RateStep;
        return Report::Of(ReportKind::SAVING_RATE_UP, 0, 0);
    }
    PlayerData::DebtRate -= MoneyStory::RateStep;
    return Report::Of(ReportKind::DEBT_RATE_DOWN, 0, 0);
}

} // namespace

bool MoneyStory::Trigger()
{
    return engine::Random::Value() < 0.1f;
}

void MoneyStory::Effect()
{
    if (const auto report = Apply(engine::Random::Value()))
        StorySystem::AddInfo(*report, Model::Texts::Sentence(*report, ""));
    Eventer::Fire("RefreshInfo", EmptyArgs);
}
