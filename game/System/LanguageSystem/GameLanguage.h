#pragma once

#include <string>

// The language the game speaks: the player's choice kept in the save, else the system's
// (the desktop's locale, the browser's languages) on every start until one is chosen.
// The save holds texts in the source language whatever is shown, so a ruleset's
// leaderboard and a game in progress are the same in every language.
class GameLanguage {
public:
    static constexpr const char* Key = "Language";

    // At start, once the save is read.
    static void Apply();
    // The player's choice, kept in the save.
    static void Choose(const std::string& language);
    // The language after the current one in the settings' switch.
    static std::string Next();
    static const std::string& Current();
};
