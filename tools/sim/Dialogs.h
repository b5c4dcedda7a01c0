#pragma once

#include <string>
#include <vector>

// The player's side of the confirm dialogs: every dialog the game opens is answered with
// OK, as a player who reads the day's reports and accepts the notices would.
class Dialogs {
public:
    struct Shown {
        std::string title;
        std::string content;
    };

    // Presses OK on the open confirm dialog, and on each one its OK opens, until none is
    // open; returns what they said, in order.
    static std::vector<Shown> AnswerAll();
    // The game-over screen is up: the game has ended, however it ended.
    static bool GameIsOver();
};
