#pragma once

#include "Model/Game.h"
#include "Model/Ledger.h"

#include <memory>
#include <optional>
#include <string>

class SavedGame;

// The game in progress as the save store keeps it, so that quitting, closing the window
// or a crash never loses it: the game's own value (Model::Game, with its seed and its
// actions), put in the store under Key after every action and written with the store's
// end-of-frame write. The title screen offers to continue it, and the game-over screen
// removes it in the same write that stores the score. A store written before the game was
// one value holds a SavedGame under the same key; it is read into a game as well.
class GameInProgress {
public:
    static constexpr const char* Key = "SaveGame";
    // The kept game's story for its results (Model::Ledger in its text form), kept beside
    // it; a game kept before it was recorded starts it from the day it is continued on.
    static constexpr const char* StoryKey = "SaveStory";

    // A new game: nothing is kept until its first action.
    static void Begin();
    // Puts the game as it stands now in the store; nothing while no game is being played
    // (the game is then a finished or an abandoned one).
    static void Keep();
    // The kept game, read and checked against the rules it was played by; null when the
    // store holds none that can be played on. One that cannot (a good the goods table no
    // longer has, a generator state that does not read, a number out of its range) is
    // dropped with a warning.
    static std::shared_ptr<const Model::Game> Peek();
    static bool Exists() { return Peek() != nullptr; }
    // Makes the kept game the one being played; false when there is none.
    static bool Restore();
    static bool Over();
    // Shows again what the player had not answered: the oldest unread report.
    static void ShowUnread();
    // The game is finished (its score stored) or abandoned: it leaves the store.
    static void End();
    // The story of the game being played: net worth by day, interest, the best sale, why
    // it ended.
    static Model::Ledger& Story() { return story; }

    // A game kept in the older form, as a game: its numbers, market, unread reports,
    // prices seen, journal and both generators. It has no actions before this moment (and
    // seed 0): a replay of it begins where it was continued. None when a list or an entry
    // of one is missing.
    static std::optional<Model::Game>
    FromSaved(const SavedGame& saved, const std::vector<std::pair<int32_t, std::string>>& goods);

private:
    static inline bool playing = false;
    static inline Model::Ledger story;
};
