#pragma once

// What the real-window tests share: playing the window from outside with xdotool, on a
// thread beside the window's loop, comparing the screenshot with the off-screen picture
// of the same frame, and a limit on how long a test may take.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace window_test {

// Call first in main. Past `seconds` the test stops with "FAILED: ... while <step>",
// whatever it was waiting on, and X errors become problems for Report() instead of
// ending the process on the spot.
void Guard(int seconds);
// What the test is doing now, for the message above; a string literal.
void Step(const char* what);
// A process the test started, killed with it if the time runs out (0: none).
void KillOnGiveUp(pid_t child);
// Prints the problems, with the X errors met on the way; main's exit status.
int Report(std::vector<std::string>& problems);

// The player's side. Every method only talks to the X server, never to the engine.
class Player {
public:
    // Plays the window of the process `pid`: this one, or a game it started.
    explicit Player(std::vector<std::string>& problems, pid_t pid = getpid())
        : problems(problems), pid(pid)
    {
    }

    // Waits for the window's first frame (`presented`), then for this process's window,
    // and focuses it; false (and the loop told to stop) if it never shows.
    bool FindWindow(const std::atomic<bool>& presented);
    // Waits up to `seconds` for the process's window to show and focuses it.
    bool FindWindowOf(int seconds);
    // The window's inside, in pixels.
    engine::Vec2 WindowSize();
    // The X id of the window found, as xdotool writes it (empty before).
    const std::string& Window() const { return window; }
    void Click(engine::Vec2 windowPoint);
    void Type(const std::string& text);
    void Key(const std::string& keys);
    void Pause(int ms);
    // Resizes the window as a player dragging its border would.
    void Resize(int width, int height);
    // Waits up to `seconds` for `file` to appear.
    bool WaitForFile(const std::filesystem::path& file, double seconds);
    // Asks the window to close like its close button.
    bool RequestClose();
    // RequestClose, then waits for `loopEnded`; stops the loop itself if the window
    // ignores the request.
    void Close(const std::atomic<bool>& loopEnded);

private:
    void Xdo(const std::string& args);

    std::vector<std::string>& problems;
    pid_t pid;
    std::string window;
};

// A problem when more than the odd pixel of the PNGs `shot` and `expected` differs by
// more than `tolerance` in a colour channel; `what` names the comparison.
void ComparePictures(const std::filesystem::path& shot, const std::filesystem::path& expected,
                     const std::string& what, std::vector<std::string>& problems,
                     int tolerance = 2);

// Draws `frame` off screen and compares it with the PNG at `shot`; a problem for each
// difference beyond the odd pixel.
void CompareWithOffscreen(const std::filesystem::path& shot, const engine::DrawList& frame,
                          const engine::Resources& resources, const std::filesystem::path& scratch,
                          std::vector<std::string>& problems);

void Check(bool ok, const std::string& problem, std::vector<std::string>& problems);

} // namespace window_test
