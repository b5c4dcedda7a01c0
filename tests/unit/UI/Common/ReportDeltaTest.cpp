#include "UI/Common/ReportDelta.h"

#include "Model/Rules.h"
#include "Model/Texts.h"
#include "System/Player.h"
#include "System/StorySystem/StorySystem.h"

#include "unit/System/ModelFixture.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// What a report can change, read before and after a day's stories.
struct State {
    int32_t hp, money, debt, price;
    float moneyRate, debtRate;
};

std::string Signed(int64_t d)
{
    return (d > 0 ? "+" : "−") + std::to_string(d > 0 ? d : -d);
}

std::string SignedRate(float d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", std::fabs(d));
    return (d > 0 ? "+" : "−") + std::string(text);
}

// The one change between two states, written as the dialog writes a delta; empty when
// nothing changed.
std::string Observed(const State& b, const State& a, const std::string& good)
{
    if (a.hp != b.hp) return "健康 " + Signed(a.hp - b.hp);
    if (a.money != b.money) return "现金 " + Signed(a.money - b.money);
    if (a.debt != b.debt) return "欠款 " + Signed(a.debt - b.debt);
    if (a.moneyRate != b.moneyRate) return "现金日息 " + SignedRate(a.moneyRate - b.moneyRate);
    if (a.debtRate != b.debtRate) return "欠款日息 " + SignedRate(a.debtRate - b.debtRate);
    if (a.price > b.price) return good + "价格 ×" + std::to_string(a.price / b.price);
    if (a.price < b.price) return good + "价格 ÷" + std::to_string(b.price / a.price);
    return "";
}

struct DeltaCase {
    const char* what;
    float price, health, money;
    int32_t cash;
    const char* delta; // empty: the report has none
};

void PrintTo(const DeltaCase& c, std::ostream* os)
{
    *os << c.what;
}

// The real stories run with their branch forced. The delta of the report's data must say
// what the story did to the player state, so a story whose report and effect drift apart
// fails here.
class ReportDeltaTest : public ModelFixture, public ::testing::WithParamInterface<DeltaCase> {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        traded = StartWithOneTradedGood();
        traded->Name = "耳机";
    }

    State Now() const
    {
        return {PlayerData::HP(), PlayerData::Money(),     PlayerData::Debt(),
                traded->Price,    PlayerData::MoneyRate(), PlayerData::DebtRate()};
    }

    // One day's stories with a branch value each; NAN for a story that does not happen.
    void Day(float price, float health, float money)
    {
        for (float v : {price, health, money}) {
            if (!std::isnan(v)) PlayerData::Game().Events.ForceValue(0.0f);
            PlayerData::Game().Events.ForceValue(std::isnan(v) ? 0.5f : v);
        }
        Model::Outcome outcome;
        Model::Rules::DayEvents(PlayerData::Game(), outcome);
        Player::Show(outcome);
    }

    std::shared_ptr<Item> traded;
};

TEST_P(ReportDeltaTest, TheDeltaSaysWhatTheStoryChanged)
{
    const DeltaCase& c = GetParam();
    PlayerData::Game().Money = c.cash;
    const State before = Now();
    Day(c.price, c.health, c.money);
    const State after = Now();
    const auto confirm = OpenConfirm();
    ASSERT_TRUE(confirm);
    const std::optional<Model::Report> report = StorySystem::OnScreen();
    ASSERT_TRUE(report);
    const std::optional<ReportDelta> delta = ReportDelta::Of(*report, traded->Name);
    EXPECT_EQ(delta ? delta->Text() : "", Observed(before, after, traded->Name))
        << confirm->content;
    EXPECT_EQ(delta ? delta->Text() : "", c.delta) << confirm->content;
}

constexpr float None = NAN;

INSTANTIATE_TEST_SUITE_P(
    Stories, ReportDeltaTest,
    ::testing::Values(DeltaCase{"glut", 0.0f, None, None, 2000, "耳机价格 ÷3"},
                      DeltaCase{"discount", 0.2f, None, None, 2000, "耳机价格 ÷2"},
                      DeltaCase{"fashion", 0.5f, None, None, 2000, "耳机价格 ×2"},
                      DeltaCase{"shortage", 0.8f, None, None, 2000, "耳机价格 ×5"},
                      DeltaCase{"craze", 0.95f, None, None, 2000, "耳机价格 ×10"},
                      DeltaCase{"no vegetables", None, 0.0f, None, 2000, "健康 −1"},
                      DeltaCase{"drinking", None, 0.4f, None, 2000, "健康 −2"},
                      DeltaCase{"beaten", None, 0.7f, None, 2000, "健康 −5"},
                      DeltaCase{"loan rate up", None, None, 0.0f, 2000, "欠款日息 +0.5%"},
                      DeltaCase{"savings rate down", None, None, 0.03f, 2000, "现金日息 −0.5%"},
                      DeltaCase{"ambulance", None, None, 0.06f, 2000, "欠款 +500"},
                      DeltaCase{"torn trousers", None, None, 0.15f, 2000, "现金 −20"},
                      DeltaCase{"torn trousers, little cash", None, None, 0.15f, 7, "现金 −7"},
                      DeltaCase{"torn trousers, no cash", None, None, 0.15f, 0, ""},
                      DeltaCase{"found money", None, None, 0.85f, 2000, "现金 +50"},
                      DeltaCase{"savings rate up", None, None, 0.92f, 2000, "现金日息 +0.5%"},
                      DeltaCase{"loan rate down", None, None, 0.97f, 2000, "欠款日息 −0.5%"}));

// Good news reads green and bad news red; a price move is either, by what one holds.
TEST(ReportDelta, ToneColoursTheDelta)
{
    using Model::Report;
    using Model::ReportKind;
    EXPECT_EQ(ReportDelta::Of(Report::Of(ReportKind::FOUND_MONEY, 0, 50), "")->Coloured(),
              "<color=#1F7A4A>现金 +50</color>");
    EXPECT_EQ(ReportDelta::Of(Report::Of(ReportKind::HP_DRINKING, 0, 2), "")->Coloured(),
              "<color=#A63A25>健康 −2</color>");
    EXPECT_EQ(ReportDelta::Of(Report::Of(ReportKind::PRICE_CRAZE, 7, 0), "啤酒")->Coloured(),
              "<color=#2B2622>啤酒价格 ×10</color>");
}

// A report known only by its sentence, or one that changed nothing, shows no delta rather
// than a wrong one.
TEST(ReportDelta, ReportsThatChangeNothingKnownHaveNone)
{
    using Model::Report;
    using Model::ReportKind;
    for (const Report& report : {Report{static_cast<int32_t>(ReportKind::TEXT), 0, 50,
                                        "出门捡到<color=red>50</color>块，真幸运。"},
                                 Report::Of(ReportKind::TORN_TROUSERS, 0, 0)})
        EXPECT_FALSE(ReportDelta::Of(report, "")) << report.Text;
}

// A kept game keeps its reports as their sentences; each sentence of the tables is known
// again as the report it was, so its dialog shows the same delta after a restart.
TEST(ReportDelta, AKeptSentenceIsKnownAgainAsItsReport)
{
    using Model::Report;
    using Model::ReportKind;
    const std::vector<std::pair<int32_t, std::string>> goods{{3, "耳机"}, {5, "假包"}};
    for (int32_t kind = 0; kind < static_cast<int32_t>(ReportKind::TEXT); ++kind) {
        const bool price = kind <= static_cast<int32_t>(ReportKind::PRICE_CRAZE);
        const Report report{kind,
                            price ? 5 : 0,
                            kind == static_cast<int32_t>(ReportKind::TORN_TROUSERS) ? 7 : 0,
                            {}};
        const Report known =
            Model::Texts::Recognise(Model::Texts::Sentence(report, price ? "假包" : ""), goods);
        EXPECT_EQ(known.Kind, report.Kind);
        EXPECT_EQ(known.Good, report.Good);
    }
    EXPECT_EQ(Model::Texts::Recognise("别的话", goods).KindOf(), ReportKind::TEXT);
    EXPECT_EQ(Model::Texts::Recognise("别的话", goods).Text, "别的话");
}

} // namespace
