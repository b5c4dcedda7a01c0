// The rules on the game value against the systems the screens drove before them: the same
// seed and the same actions must give the same numbers, market, journal, reports and
// messages, day by day, over many random games.

#include "Model/Rules.h"
#include "Model/Texts.h"

#include "System/ItemSystem/PriceMemory.h"
#include "System/Journal/Journal.h"
#include "System/StorySystem/StorySystem.h"
#include "UI/Over/PanelOver.h"
#include "unit/Model/RandomPlayer.h"
#include "unit/System/ModelFixture.h"

namespace {

// Plays one game twice: in the global state of the old systems and in the model's `game` under
// `rules`. For each action DoOld moves the systems and Rules::Apply the model, AnswerBoth then
// clears and compares dialogs, reports and flying texts, and ExpectSame compares the numbers.
// Answers come before the comparison because both sides must have dealt with their reports by
// then.
class RulesMatchSystemsTest : public ModelFixture {
protected:
    // Seeding comes before NewGame so that whatever the start draws is repeatable. The rules are
    // taken from the table the systems use, and flying texts left from the start are dropped so
    // they are not charged to the first action.
    void StartBoth(uint64_t seed)
    {
        eng->GetRandom().Seed(seed);
        Util::SeedRand(seed + 1);
        NewGame();
        rules = Model::Ruleset::From(PlayerData::Table());
        game = Model::Rules::NewGame(rules, seed);
        flyTexts.clear();
    }

    // Presses OK on every dialog up, as the model reads every report.
    void AnswerBoth(const Model::Outcome& outcome)
    {
        std::vector<std::string> shown;
        // Pressing OK may bring up a further dialog, so this goes on until none is open and keeps
        // the order in which they appeared.
        while (const auto confirm = OpenConfirm()) {
            shown.push_back(confirm->title + "|" + confirm->content);
            PressOk();
        }
        std::vector<std::string> expected;
        // A message with a title is expected as a dialog; one without is expected as a flying text
        // further down.
        for (const Model::Message message : outcome.Messages)
            if (!Model::Texts::MessageTitle(message).empty())
                expected.push_back(std::string(Model::Texts::MessageTitle(message)) + "|" +
                                   std::string(Model::Texts::MessageText(message)));
        // Reports are expected as dialogs only when no titled message was, and not once the game
        // is over. The sentence is built before READ, which takes the report off the front.
        if (expected.empty())
            while (!game.Over && !game.Reports->empty()) {
                expected.push_back(std::string(Model::Texts::ReportTitle) + "|" +
                                   Model::Texts::Sentence(game.Reports->front(), rules));
                ASSERT_TRUE(
                    Model::Rules::Apply(game, rules, Model::Action::Of(Model::ActionKind::READ))
                        .Taken());
            }
        EXPECT_EQ(shown, expected);
        std::vector<std::string> flies;
        for (const Model::Message message : outcome.Messages)
            if (Model::Texts::MessageTitle(message).empty())
                flies.emplace_back(Model::Texts::MessageText(message));
        EXPECT_EQ(flyTexts, flies);
        flyTexts.clear();
    }

    // Compares both sides field by field, with `where` added to any failure. The sizes are
    // asserted before the loops, because indexing by position would otherwise run past the shorter
    // list.
    void ExpectSame(const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_EQ(PlayerData::Day, game.Day);
        EXPECT_EQ(PlayerData::Money(), game.Money);
        EXPECT_EQ(PlayerData::Debt, game.Debt);
        EXPECT_EQ(PlayerData::HP(), game.HP);
        EXPECT_EQ(PlayerData::Reputation(), game.Reputation);
        EXPECT_EQ(PlayerData::MoneyRate, game.MoneyRate);
        EXPECT_EQ(PlayerData::DebtRate, game.DebtRate);
        EXPECT_EQ(PlayerData::CargoNumMax, game.CargoNumMax);
        EXPECT_EQ(PlayerData::Score(), Model::Rules::Score(game));
        EXPECT_EQ(IsOpen(PanelOver::Prefab), game.Over);
        ASSERT_EQ(ItemSystem::Items.size(), game.Goods->size());
        for (size_t i = 0; i < game.Goods->size(); ++i) {
            const Item& item = *ItemSystem::Items[i];
            const Model::Good& good = (*game.Goods)[i];
            EXPECT_EQ(item.Id, good.Id);
            EXPECT_EQ(item.Price, good.Price) << item.Name;
            EXPECT_EQ(item.Sellable, good.Sellable) << item.Name;
            EXPECT_EQ(item.Num, good.Num) << item.Name;
            EXPECT_EQ(item.Cost, good.Cost) << item.Name;
            EXPECT_EQ(item.TotalCost, good.TotalCost) << item.Name;
        }
        const auto& journal = Journal::Entries();
        ASSERT_EQ(journal.size(), game.Entries->size());
        for (size_t i = 0; i < journal.size(); ++i) {
            // The journal holds finished text while the model's entry is turned into words by
            // Texts, so this checks the wording as well as the event.
            const Model::JournalEntry& entry = (*game.Entries)[i];
            EXPECT_EQ(journal[i].day, entry.Day);
            EXPECT_EQ(journal[i].title, Model::Texts::EntryTitle(entry.KindOf()));
            EXPECT_EQ(journal[i].text, Model::Texts::EntryText(entry, rules));
        }
    }

    // Turns a model action into the matching call on the systems. Trade takes signed units:
    // selling 3 is Trade with -3.
    void DoOld(const Model::Action& action)
    {
        switch (action.KindOf()) {
        case Model::ActionKind::TRAVEL: Player::NextDay(); break;
        case Model::ActionKind::BUY: Player::Trade(*Find(action.Good), action.Units); break;
        case Model::ActionKind::SELL: Player::Trade(*Find(action.Good), -action.Units); break;
        case Model::ActionKind::REPAY: Player::Bank(action.Units); break;
        case Model::ActionKind::HOSPITAL:
            Player::Hospital();
            // The dialog is closed here, so AnswerBoth does not list it among those shown.
            if (OpenConfirm()) PressOk();
            break;
        case Model::ActionKind::RENT:
            Player::Rental();
            if (OpenConfirm()) PressOk();
            break;
        case Model::ActionKind::CAFE: Player::InternetCafe(); break;
        // Nothing to do: AnswerBoth presses the dialogs that stand for the reports.
        case Model::ActionKind::READ: break;
        // Only the harder rules lend again; the systems play classic.
        case Model::ActionKind::BORROW: break;
        }
    }

    // Null for an unknown id. DoOld dereferences the result at once, so an action must name a good
    // the systems also hold.
    static Item* Find(int32_t id)
    {
        for (const auto& item : ItemSystem::Items)
            if (item->Id == id) return item.get();
        return nullptr;
    }

    Model::Ruleset rules;
    Model::Game game;
};

TEST_F(RulesMatchSystemsTest, RandomGamesGoTheSameWayDayByDay)
{
    StartEngine();
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        StartBoth(seed * 7919);
        // The player has a generator of its own, so choosing moves does not use up draws from
        // either game.
        RandomPlayer player(static_cast<uint32_t>(seed));
        for (int step = 0; step < 3000 && !game.Over; ++step) {
            const std::optional<Model::Action> action =
                step == 0 ? Model::Action::Travel() : player.Choose(game);
            // No move was possible; neither side changes, but the step still counts towards the
            // 3000.
            if (!action) continue;
            DoOld(*action);
            const Model::Outcome outcome = Model::Rules::Apply(game, rules, *action);
            ASSERT_TRUE(outcome.Taken()) << "seed " << seed << " step " << step;
            AnswerBoth(outcome);
            ExpectSame("seed " + std::to_string(seed) + " step " + std::to_string(step));
            // An ASSERT inside a helper leaves only that helper. Without this check the games
            // would play on after drifting apart and bury the first difference.
            if (HasFailure()) return;
        }
        EXPECT_TRUE(game.Over) << "seed " << seed;
        // ExpectSame ties this panel to game.Over, so it must be closed before the next seed
        // starts.
        Util::CloseUI<PanelOver>();
    }
}

} // namespace
