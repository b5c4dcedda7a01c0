#include "System/Player.h"

#include "Model/EndReason.h"
#include "Model/Int32Math.h"
#include "Model/Rules.h"
#include "Model/Texts.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/LanguageSystem/GameLanguage.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"

#include <any>
#include <string>

ENGINE_REGISTER_COMPONENT(Player, ENGINE_NO_PROPERTIES);

void Player::Awake()
{
    SystemInit(this, "player");
}

void Player::Start()
{
    Object().DontDestroyOnLoad();
    GameLanguage::Apply();
    Util::OpenFirstScreens();
}

void Player::NewGame(std::optional<Model::RulesetKind> kind, std::optional<uint64_t> seed)
{
    PlayerData::UseRules(kind ? *kind : PlayerData::DefaultKind());
    Model::Rules::Start(PlayerData::Game(), PlayerData::Rules(),
                        seed ? *seed : PlayerData::NextSeed());
    GameInProgress::Begin();
}

Model::Outcome Player::Apply(const Model::Action& action)
{
    const Model::Game& game = PlayerData::Game();
    const int32_t day = game.Day;
    const int32_t paid = Model::Rules::Interest(game.DebtRate, game.Debt);
    const int32_t earned = Model::Rules::Interest(game.MoneyRate, game.Money);
    const Model::Outcome outcome =
        Model::Rules::Apply(PlayerData::Game(), PlayerData::Rules(), action);
    if (!outcome.Taken()) return outcome;
    Record(outcome, day != game.Day, paid, earned);
    GameInProgress::Keep();
    Show(outcome);
    return outcome;
}

// The results' story follows the game: a night's interest when a day passed, each sale's
// gain (floated at its row by the main screen), today's net worth, and why it ended.
void Player::Record(const Model::Outcome& outcome, bool night, int32_t paid, int32_t earned)
{
    const Model::Game& game = PlayerData::Game();
    Model::Ledger& story = GameInProgress::Story();
    if (night) story.Night(paid, earned);
    for (const Model::JournalEntry& entry : outcome.Entries) {
        if (entry.KindOf() != Model::EntryKind::SELL) continue;
        const Model::Good* good = game.Find(entry.Good);
        story.Sold({entry.Day, entry.Units, entry.After, good ? good->Name : ""});
        Eventer::Fire("SaleGain", {std::any(entry.Good), std::any(entry.After)});
    }
    story.Mark(game.Day, Model::Rules::Score(game));
    if (outcome.Ended) story.End = Model::EndReasonOf(game.HP, game.Reputation);
}

// The messages come in the order they arose; a notice that ends the game takes the
// dialog, and its OK (or the main screen, should it be closed another way) brings the
// game-over screen. The day's reports wait for a game that goes on.
void Player::Show(const Model::Outcome& outcome)
{
    // A journey past the last day changes nothing: the game just ends.
    if (outcome.Ended && outcome.Messages.empty() && outcome.Entries.empty()) {
        GameOver();
        return;
    }
    bool noticed = false;
    for (const Model::Message message : outcome.Messages) {
        const std::string_view title = Model::Texts::MessageTitle(message);
        const std::string text(Model::Texts::MessageText(message));
        if (title.empty()) {
            Util::AddFlyText(text);
            continue;
        }
        Util::OpenPanelConfirm(std::string(title), text, &Player::GameOver);
        noticed = true;
    }
    Eventer::Fire("RefreshInfo", EmptyArgs);
    Eventer::Fire("RefreshGood", EmptyArgs);
    if (outcome.Ended && !noticed) GameOver();
    if (!outcome.Reports.empty() && !PlayerData::Over()) StorySystem::ShowNext();
}

void Player::NextDay(const std::string& station)
{
    Apply(Model::Action::Travel(station));
}

// The game stays kept until the game-over screen stores its score, so a crash in between
// brings the player back to that screen rather than losing the score.
void Player::GameOver()
{
    Util::ShowGameOver();
}

// A trade of no units is no trade: no money, no journal line, and no reputation lost for
// contraband.
void Player::Trade(const Item& item, int32_t num)
{
    if (num == 0) return;
    Apply(num >= 1 ? Model::Action::Buy(item.Id, num)
                   : Model::Action::Sell(item.Id, WrapSub(0, num)));
}

int32_t Player::ReputationAfterSale(const Item& item)
{
    if (!item.IsIllegal) return PlayerData::Reputation();
    return WrapSub(PlayerData::Reputation(), PlayerData::IllegalCost());
}

void Player::Bank(int32_t num)
{
    Apply(Model::Action::Repay(num));
}

// At full health there is nothing to ask about: the doctor's answer comes at once. The
// price is taken again when the player says yes, since it may have changed meanwhile.
void Player::Hospital()
{
    const auto treat = [] { Apply(Model::Action::Of(Model::ActionKind::HOSPITAL)); };
    if (PlayerData::HP() >= PlayerData::FullHP()) {
        treat();
        return;
    }
    const std::string content = std::to_string(PlayerData::HospitalPriceMult()) +
                                "元治疗1点健康度，总共" +
                                std::to_string(PlayerData::HospitalPrice()) + "元，治吗？";
    // A question gets its own way out beside OK; closing the dialog did the same before.
    Util::OpenPanelConfirm("医院", content, treat, [] {});
}

// Without the cash there is nothing to ask about; with it, the question says what the
// money buys.
void Player::Rental()
{
    const auto rent = [] { Apply(Model::Action::Of(Model::ActionKind::RENT)); };
    if (PlayerData::Money() < PlayerData::CargoPrice()) {
        rent();
        return;
    }
    const int32_t step = PlayerData::Rules().RentStep;
    const std::string content = "是否要花" + std::to_string(PlayerData::CargoPrice()) +
                                "元租一个更大的仓库？仓库多放" + std::to_string(step) + "件货（" +
                                std::to_string(PlayerData::CargoNumMax()) + "→" +
                                std::to_string(WrapAdd(PlayerData::CargoNumMax(), step)) + "）。";
    Util::OpenPanelConfirm("租房中介", content, rent, [] {});
}

void Player::InternetCafe()
{
    Apply(Model::Action::Of(Model::ActionKind::CAFE));
}
