// The two rulesets on the screens: the title's switch picks the ruleset of the next game
// and is remembered by the next run, the story starts a game of it, each ruleset's scores
// have their own board (older entries are classic), and the bank lends only under the
// harder rules.

#include "System/RulesetChoice.h"
#include "System/ActorSystem/ActorSystem.h"
#include "UI/Bank/PanelMoney.h"
#include "UI/Rank/PanelRank.h"
#include "unit/UI/ScreenFixture.h"

#include "Model/HardRules.h"
#include "Model/Rules.h"
#include "Son/SonScript/SonUtility.h"

#include <fstream>
#include <iterator>

namespace {

using Model::RulesetKind;

class RulesetChoiceTest : public ScreenFixture {
protected:
    static void Save(const std::string& name, int32_t score, RulesetKind kind)
    {
        auto actor = std::make_shared<Actor>();
        actor->Name = name;
        actor->Score = score;
        actor->Kind = static_cast<int32_t>(kind);
        ActorSystem::Save(actor);
    }

    // The words on the button `name` of the open panel P.
    template <class P> static std::string LabelOf(const std::string& name)
    {
        engine::GameObject* button = Util::FindName(&Open<P>()->Object(), name);
        engine::GameObject* label = button ? Util::FindName(button, "Label") : nullptr;
        return label ? label->GetComponent<engine::TextBase>()->GetText() : "<no " + name + ">";
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        engine::GameObject* content = Util::FindName(&Open<PanelRank>()->Object(), "Content");
        for (int i = 0; i < content->ChildCount(); ++i)
            names.push_back(Util::FindName(content->GetChild(i), "Name_Text")
                                ->GetComponent<engine::TextBase>()
                                ->GetText());
        return names;
    }
};

TEST_F(RulesetChoiceTest, TheTitlesSwitchChoosesTheNextGamesRulesetAndIsRemembered)
{
    EXPECT_EQ(RulesetChoice::Chosen(), RulesetKind::CLASSIC);
    EXPECT_EQ(LabelOf<PanelTitle>("RulesetButton"), "玩法：经典（点按换成进阶）");
    Press<PanelTitle>("RulesetButton");
    EXPECT_EQ(RulesetChoice::Chosen(), RulesetKind::HARD);
    EXPECT_EQ(LabelOf<PanelTitle>("RulesetButton"), "玩法：进阶（点按换成经典）");
    Frame();
    Restart();
    EXPECT_EQ(RulesetChoice::Chosen(), RulesetKind::HARD);
    EXPECT_EQ(LabelOf<PanelTitle>("RulesetButton"), "玩法：进阶（点按换成经典）");

    PlayNewGame();
    DismissConfirms();
    EXPECT_EQ(PlayerData::Game().Kind, static_cast<int32_t>(RulesetKind::HARD));
    EXPECT_EQ(PlayerData::Game().Money,
              Model::HardRules::Make(PlayerData::Classic()).StartMoney +
                  Model::Rules::Interest(PlayerData::Game().MoneyRate,
                                         Model::HardRules::Make(PlayerData::Classic()).StartMoney));
}

TEST_F(RulesetChoiceTest, EachRulesetHasItsOwnBoardAndTheSwitchShowsTheOther)
{
    Save("经典甲", 500, RulesetKind::CLASSIC);
    Save("进阶甲", 900, RulesetKind::HARD);
    Save("经典乙", 700, RulesetKind::CLASSIC);
    EXPECT_EQ(ActorSystem::PlaceFor(800, RulesetKind::CLASSIC), 1);
    EXPECT_EQ(ActorSystem::PlaceFor(800, RulesetKind::HARD), 2);

    Press<PanelTitle>("RankButton");
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"1.经典乙", "2.经典甲"}));
    EXPECT_EQ(LabelOf<PanelRank>("BoardButton"), "经典榜");
    Press<PanelRank>("BoardButton");
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"1.进阶甲"}));
    EXPECT_EQ(LabelOf<PanelRank>("BoardButton"), "进阶榜");
    Press<PanelRank>("BoardButton");
    Frame();
    EXPECT_EQ(Names().size(), 2u);
}

// A classic entry is written as before there were two rulesets; a hard one carries its
// ruleset, and both come back on their boards in the next run.
TEST_F(RulesetChoiceTest, EntriesAreStoredWithTheirRulesetOnlyWhereItIsNotClassic)
{
    Save("经典甲", 500, RulesetKind::CLASSIC);
    Save("进阶甲", 900, RulesetKind::HARD);
    Frame();
    Stop();
    std::ifstream in(dir / "save.son");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(R"({"Score":500,"Name":"经典甲","FullName":"Actor"})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"Score":900,"Name":"进阶甲","Kind":1,"FullName":"Actor"})"),
              std::string::npos)
        << text;
    Start();
    ASSERT_EQ(ActorSystem::GetRank(10, RulesetKind::HARD).size(), 1u);
    EXPECT_EQ(ActorSystem::GetRank(10, RulesetKind::HARD)[0]->Name, "进阶甲");
    ASSERT_EQ(ActorSystem::GetRank(10, RulesetKind::CLASSIC).size(), 1u);
}

// A board stored before there were two rulesets has entries without one: all classic.
TEST_F(RulesetChoiceTest, AnOlderStoredBoardIsTheClassicOne)
{
    Stop();
    {
        std::ofstream out(dir / "save.son");
        out << R"({"SaveActor":[{"Score":1200,"Name":"abc","FullName":"Actor"}, )"
               R"({"Score":800,"Name":"xyz","FullName":"Actor"}, "List<Actor>"],)"
               R"("FullName":"Dictionary<string,any>"})";
    }
    Start();
    EXPECT_EQ(ActorSystem::GetRank(10, RulesetKind::CLASSIC).size(), 2u);
    EXPECT_TRUE(ActorSystem::GetRank(10, RulesetKind::HARD).empty());
}

TEST_F(RulesetChoiceTest, TheBankLendsOnlyUnderTheHarderRules)
{
    PlayNewGame();
    DismissConfirms();
    Util::OpenUI<PanelMoney>(EmptyArgs);
    Frame();
    auto* borrow = Widget<engine::Button, PanelMoney>("BorrowButton");
    ASSERT_NE(borrow, nullptr);
    EXPECT_FALSE(borrow->Object().ActiveSelf());
    Util::CloseUI<PanelMoney>();
    Frame();

    Player::NewGame(RulesetKind::HARD, 3);
    Player::NextDay("Station2");
    DismissConfirms();
    const int32_t money = PlayerData::Money(), debt = PlayerData::Debt();
    Util::OpenUI<PanelMoney>(EmptyArgs);
    Frame();
    Press<PanelMoney>("BorrowButton");
    Frame();
    ASSERT_NE(Open<PanelMoney>(), nullptr);
    EXPECT_EQ(TextOf<PanelMoney>("TitleText"), "银行借款");
    auto* slider = Widget<engine::Slider, PanelMoney>("Num_Slider");
    ASSERT_NE(slider, nullptr);
    const int32_t most = PlayerData::Rules().Hard.LendLimit - debt;
    EXPECT_EQ(static_cast<int32_t>(slider->MaxValue()), most);
    slider->SetValue(1000);
    Press<PanelMoney>("OKButton");
    Frame();
    EXPECT_EQ(PlayerData::Money(), money + 1000);
    EXPECT_EQ(PlayerData::Debt(), debt + 1000);
}

} // namespace

namespace {

// A kept game of the harder rules goes on by them after a restart, whatever the title's
// switch says by then, and its summary says which rules it is played by.
TEST_F(RulesetChoiceTest, AKeptGameContinuesUnderItsOwnRules)
{
    Press<PanelTitle>("RulesetButton");
    PlayNewGame();
    DismissConfirms();
    ASSERT_EQ(PlayerData::Game().Kind, static_cast<int32_t>(Model::RulesetKind::HARD));
    const int32_t money = PlayerData::Money();
    Frame();
    Restart();
    Press<PanelTitle>("RulesetButton");
    EXPECT_EQ(RulesetChoice::Chosen(), Model::RulesetKind::CLASSIC);
    EXPECT_EQ(TextOf<PanelTitle>("ContinueSummary").rfind("进阶　第1/40天", 0), 0u)
        << TextOf<PanelTitle>("ContinueSummary");
    Press<PanelTitle>("ContinueButton");
    Frame();
    DismissConfirms();
    EXPECT_EQ(PlayerData::Rules().Kind, Model::RulesetKind::HARD);
    EXPECT_EQ(PlayerData::Money(), money);
    EXPECT_EQ(PlayerData::Game().CargoNumMax, PlayerData::Rules().CargoNumMax);
    EXPECT_EQ(PlayerData::Rules().CargoNumMax, 60);
}

} // namespace
