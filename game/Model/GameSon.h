#pragma once

#include "Model/Game.h"
#include "Model/Ruleset.h"

#include <string>
#include <string_view>

namespace Model {

// The one Son registration of the game's value and of replays, and the two steps that
// bracket writing and reading it: the generators go into and come out of their text
// forms, and a game read from a file is checked against the ruleset before it is played.
class GameSon {
public:
    static constexpr std::string_view GameName = "Game";
    static constexpr std::string_view ReplayName = "Replay";

    // The generators' text forms, made now, so the game can be written.
    static void Store(Game& game);
    // A game read from a file made playable: every value within its range, every good in
    // the catalogue (its catalogue half filled in), the generators read back. Empty when
    // it can be played; otherwise what is wrong, and the game is not to be used.
    static std::string Load(Game& game, const Ruleset& rules);
    // The generators' text forms.
    static std::string DiceText(const Dice& dice);
    static bool ReadDice(const std::string& text, Dice& dice);
};

} // namespace Model
