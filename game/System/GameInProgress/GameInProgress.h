#pragma once

#include "Model/Ledger.h"
#include "System/GameInProgress/SavedGame.h"

#include <memory>
#include <string>

// The game in progress as the save store keeps it, so that quitting, closing the window
// or a crash never loses it. After every change the player makes, the whole game is put
// in the store under Key and reaches the file with the store's end-of-frame write; the
// title screen offers to continue it, and the game-over screen removes it in the same
// write that stores the score.
class GameInProgress {
public:
    static constexpr const char* Key = "SaveGame";

    // A new game: nothing is kept until its first change.
    static void Begin();
    // Puts the game as it stands now in the store; nothing while no game is being played
    // (the model is then a finished or an abandoned game).
    static void Keep();
    // The station toggle that is on, by name.
    static void SetStation(std::string name);
    static const std::string& Station() { return station; }
    // The game has ended and waits for the player's name on the game-over screen.
    static void SetOver();
    // Whether the store holds a game that can be continued. One that cannot (a good the
    // goods table no longer has, a generator state that does not read) is dropped with a
    // warning.
    static bool Exists();
    // Puts the kept game back into the model; false when there is none. Health and
    // reputation are set without their notices: ShowUnread asks again once the main
    // screen is up.
    static bool Restore();
    static bool Over() { return over; }
    // The story of the game for its results: net worth by day, interest, the best sale,
    // why it ended. Kept with the game; a game kept before it was recorded starts it
    // from the day it is continued on.
    static Model::Ledger& Story() { return story; }
    // Shows again what the player had not answered: the illness or arrest notice, or else
    // the oldest unread report.
    static void ShowUnread();
    // The game is finished (its score stored) or abandoned: it leaves the store.
    static void End();

private:
    static std::shared_ptr<SavedGame> Capture();
    [[nodiscard]] static std::string Problem(const SavedGame& game);
    static void Apply(const SavedGame& game);

    static inline bool playing = false;
    static inline bool over = false;
    static inline std::string station;
    static inline Model::Ledger story;
};
