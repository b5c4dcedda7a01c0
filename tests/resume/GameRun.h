#pragma once

// The real game run headless on a script, as a player's separate sessions are: each run
// its own process on one data folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct GameRun {
    int status = -1;
    // Standard output without the store's routine log lines, so that two runs that saw
    // the same screens print the same text whatever they wrote.
    std::string output;
    std::string errors;
    // How many writes the store finished (its SavedLine lines).
    int saves = 0;
};

// Runs the game on `script` (the text of a script) and waits for it.
GameRun RunGame(const std::filesystem::path& dataDir, uint64_t seed, const std::string& script);

// Starts the game on `script` without waiting; the process id, or -1. Its standard output
// goes to `output` when one is given (the write end of a pipe, say), else to a file.
int StartGame(const std::filesystem::path& dataDir, uint64_t seed,
              const std::filesystem::path& scriptFile, int output = -1);

// The store's line for each write it finished, as the game prints it on standard output.
inline constexpr std::string_view SavedLine = "存档成功";

// A fresh folder for one test's data, on a memory file system where there is one: the
// store syncs every write, which on a disk would make hundreds of runs slow, and a killed
// process leaves the same file behind either way.
std::filesystem::path FreshDataDir(const std::string& name);

// The texts of the main screen, the confirm dialog and the leaderboard in a `dump`, and
// whether the game-over screen is open,
// block by block: what a player reads of the game, whatever animation is running.
std::string ScreenTexts(const std::string& dump);
