#pragma once

#include "Model/Action.h"
#include "Model/Outcome.h"
#include "Model/RulesetKind.h"
#include "System/BaseSystem.h"
#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <optional>
#include <string>

// What the screens do to the game. Every change is one action applied by the rules
// (Model::Rules::Apply) to the one game of PlayerData; its outcome is then shown: the
// one-line messages as fly texts, a notice that ends the game as a dialog, the day's
// reports one after another (StorySystem), and the screens redraw on "RefreshInfo" and
// "RefreshGood". The kept game follows every action.
class Player : public BaseSystem<Player> {
public:
    // A new game of `kind` (without one, PlayerData::DefaultKind()) from `seed` (without
    // one, PlayerData::NextSeed()), before its first day: the main screen's opening takes
    // the first journey. The entry for every way a game begins: the story screen's game, a
    // chosen ruleset, a day's seed.
    static void NewGame(std::optional<Model::RulesetKind> kind = std::nullopt,
                        std::optional<uint64_t> seed = std::nullopt);
    // Applies `action` to the game and shows its outcome; a refused action changes nothing
    // and shows nothing.
    static Model::Outcome Apply(const Model::Action& action);
    // The next day, at `station` (empty: where the player is).
    static void NextDay(const std::string& station = {});
    // The game-over screen in place of the main one; safe to repeat.
    static void GameOver();
    // `num` of 1 or more buys; below 0 sells -num units; 0 does nothing.
    static void Trade(const Item& item, int32_t num);
    // The reputation a sale of `item` leaves: contraband costs the penalty per sale.
    static int32_t ReputationAfterSale(const Item& item);
    static void Bank(int32_t num);
    static void Hospital();
    static void Rental();
    static void InternetCafe();

    // Shows what an action did: its messages, the redraw, the end, the day's reports.
    static void Show(const Model::Outcome& outcome);

    void Awake() override;
    void Start() override;

private:
    // The results' story follows the outcome (GameInProgress::Story).
    static void Record(const Model::Outcome& outcome, bool night, int32_t paid, int32_t earned);
};
