#pragma once

// Plays the game from a script, one command a line, on the engine's stepped clock:
//   frames N | wait SECONDS | click PATH | drag PATH DX DY | slide PATH VALUE
//   type PATH TEXT | key KEYS | expect-text PATH TEXT | expect-open PANEL
//   expect-closed PANEL | expect-active PATH | expect-inactive PATH | dump [PATH]
//   screenshot FILE | read NAME PATH | read-text NAME PATH | click-if-open PATH |
//   expect-log TEXT | await-text PATH TEXT | text-floor SIZE SQUEEZED | quit
//   expect-shown PATH TEXT (the text as shown in the game's language)
// A PATH is object names joined by "/": the first names the root of an open panel, each
// further name is searched depth-first below the previous one, and "#N" takes the N-th
// child instead. Input goes through Engine::Dispatch like a player's, and each input
// command (click, drag, slide, type, key) ends with one frame so its effects are seen.
// click-if-open clicks PATH when the panel it starts with is open and does nothing
// otherwise, for the dialogs a random day may or may not bring.
// A line whose first non-blank character is "#" is a comment, as is " #..." at the end
// of a command without TEXT; TEXT is the rest of the line, or the part between quotes
// when it is quoted (for leading or trailing spaces, or an empty text). "read NAME PATH"
// keeps the first whole number of a widget's text under NAME, and "${EXPR}" anywhere in a
// later line is replaced by the value of EXPR over those names (ScriptExpression.h), so a
// script can check a total against a price it read off the screen; "read-text" keeps the
// whole text, and "${NAME}" then stands for it. "await-text" is expect-text that keeps
// running frames, a real moment apart, for up to AwaitSeconds of the wall clock: for what
// comes from outside the game, as a server's answer does. A browser answers only between
// scripts, so there it waits in vain; its tests wait in the page instead.
// "text-floor SIZE SQUEEZED" sets the smallest text size the output draws (and the
// smallest a text squeezed into its box may go), in canvas units, as a phone's browser
// does: a script run with the phone's floor checks that every text still fits its box.
// An error line logged while a script runs fails it at the command during which it came,
// unless an earlier "expect-log TEXT" declared an error containing TEXT (a script that
// provokes one on purpose); a declared error that never comes fails the script at its end.

#include "engine/core/Engine.h"
#include "engine/testing/ScriptExpression.h"
#include "engine/testing/ScriptHost.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class ScriptDriver {
public:
    static constexpr int AwaitSeconds = 30;

    ScriptDriver(Engine& engine, ScriptHost host, std::ostream& out);

    // Runs the commands in order until one fails, the script ends or the game quits.
    // Returns false after a failure, described by Failure() as "line N: what failed".
    [[nodiscard]] bool Run(std::string_view script);
    [[nodiscard]] bool RunFile(const std::filesystem::path& file);
    const std::string& Failure() const { return failure; }

private:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> words; // the arguments, split at blanks
        std::string rest;               // everything after the first argument
    };

    struct ExpectedLog {
        int line;
        std::string text;
        bool seen = false;
    };

    [[nodiscard]] bool RunLines(std::string_view script);
    void Logged(std::string_view line);
    void Execute(const Line& line);
    void ExpectMarked();
    void ExpectFitting();
    void Frames(int64_t count);
    GameObject& Resolve(const std::string& path);
    GameObject& Pointable(const std::string& path);
    void Click(const Line& line);
    void ClickIfOpen(const Line& line);
    void Drag(const Line& line);
    void Slide(const Line& line);
    void Type(const Line& line);
    void Keys(const Line& line);
    std::string TextAt(const std::string& path);
    void ExpectText(const Line& line);
    void AwaitText(const Line& line);
    void ExpectShown(const Line& line);
    void Read(const Line& line, bool whole);
    void ExpectPanel(const Line& line, bool open);
    void ExpectActive(const Line& line, bool active);
    void Dump(const Line& line);
    void Screenshot(const Line& line);
    void Pick(const Line& line);
    void TextFloor(const Line& line);
    static std::string PathOf(const GameObject& object);

    Engine& engine;
    ScriptHost host;
    std::ostream& out;
    std::string failure;
    ScriptExpression::Values values;
    ScriptExpression::Texts texts;
    std::vector<ExpectedLog> expectedLogs;
    std::string unexpectedLog; // the first error line no declaration covers
    // Texts already found to fit, keyed by all a fit depends on: most of a screen is the
    // same from one line of a script to the next, and laying every text out again after
    // every line costs more than the game it checks.
    std::unordered_set<std::string> fitting;
    bool checked = false; // the screen has been checked since a line last changed it
};

} // namespace engine
