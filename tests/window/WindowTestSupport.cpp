/*
 * Lets a window test act on a real X window by running xdotool in a shell, and collects what went
 * wrong as lines in a shared problems list. A test arms a time limit with Guard, finds the window
 * through Player, sends clicks and keys, and ends with Report, which turns the list into the exit
 * code. The finding calls store the window's id, which the later Player calls put into their
 * commands. Screenshots are judged by decoding two PNGs and measuring how many pixels differ. Step
 * records the current activity so that a timeout can name it.
 */
#include "WindowTestSupport.h"

#include "XlibCalls.h"

#include "engine/platform/sdl/OffscreenBackend.h"
#include "engine/platform/sdl/PngReader.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace window_test {

namespace {

// Atomic because the alarm handler may read it while another thread is setting it.
std::atomic<const char*> step = "starting";
int limitSeconds = 0;
std::atomic<pid_t> childToKill = 0;

// On SIGALRM, so only calls that are safe in a signal handler.
void GiveUp(int)
{
    const char* now = step.load();
    char seconds[16];
    // The digits come out lowest first, so 60 is stored as '0', '6' and written backwards from the
    // end. The n == 0 test makes a limit of 0 print one digit.
    int n = 0;
    for (int v = limitSeconds; v > 0 || n == 0; v /= 10)
        seconds[n++] = static_cast<char>('0' + v % 10);
    const auto say = [](const char* text, size_t length) {
        if (write(STDERR_FILENO, text, length) < 0) _exit(1);
    };
    say("FAILED: the test did not end within ", 36);
    while (n > 0)
        say(&seconds[--n], 1);
    say(" s; it was ", 11);
    say(now, std::strlen(now));
    say("\n", 1);
    // Leaving this process would not end a game it started, so that is killed first; 0 means there
    // is none.
    if (const pid_t child = childToKill.load(); child > 0) kill(child, SIGKILL);
    _exit(1);
}

// Every outside command is cut off at `seconds`, and killed 2 s after that if it ignores
// the request to stop.
std::string Bounded(int seconds, const std::string& command)
{
    return "timeout -k 2 " + std::to_string(seconds) + " " + command;
}

// Runs the command in a shell and returns its standard output without trailing newlines or spaces,
// so that an id can be put straight into the next command. The exit status is not looked at: a
// command that failed or was cut off shows up as empty or partial text.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

void StopLoop()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The fraction of pixels differing by more than `tolerance`, and the worst channel.
std::pair<double, int> Difference(SDL_Surface& a, SDL_Surface& b, int tolerance)
{
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, so the loop below can compare
    // the first three and leave alpha out. Both pictures must have the same size, which
    // ComparePictures checks before calling.
    SDL_Surface* x = SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_RGBA32, 0);
    long differing = 0;
    int worst = 0;
    for (int row = 0; row < x->h; ++row) {
        const auto* p = static_cast<const uint8_t*>(x->pixels) + row * x->pitch;
        const auto* q = static_cast<const uint8_t*>(y->pixels) + row * y->pitch;
        for (int i = 0; i < x->w * 4; i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d = std::max(d, std::abs(p[i + k] - q[i + k]));
            // A pixel counts by its worst channel: (10,20,30) against (12,20,39) gives 9, which is
            // over a tolerance of 8 but not over 9.
            worst = std::max(worst, d);
            if (d > tolerance) ++differing;
        }
    }
    const double fraction = static_cast<double>(differing) / (static_cast<double>(x->w) * x->h);
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return {fraction, worst};
}

} // namespace

void Guard(int seconds)
{
    // Set before the alarm is armed, since the handler prints it.
    limitSeconds = seconds;
    std::signal(SIGALRM, GiveUp);
    alarm(static_cast<unsigned>(seconds));
    CollectXErrors();
}

// Only the pointer is kept, so the text must outlive the step; a string literal does.
void Step(const char* what)
{
    step = what;
}

// One child is remembered at a time; a later call replaces the earlier one.
void KillOnGiveUp(pid_t child)
{
    childToKill = child;
}

int Report(std::vector<std::string>& problems)
{
    // X errors gathered during the run join the list first, so they fail the test too.
    for (auto& error : TakeXErrors())
        problems.push_back(std::move(error));
    for (const auto& p : problems)
        std::cerr << "FAILED: " << p << "\n";
    return problems.empty() ? 0 : 1;
}

bool Player::FindWindow(const std::atomic<bool>& presented)
{
    // Until SDL is up, a quit pushed to it would be lost and the loop would run on.
    Step("waiting for the first frame");
    for (int i = 0; i < 300 && !presented; ++i)
        Pause(100);
    if (!presented) {
        problems.push_back("the window showed no frame within 30 s");
        return false;
    }
    if (FindWindowOf(20)) return true;
    // The loop runs in this process, and without a window there is nothing to click closed; the
    // pushed quit lets it end, so that the test can join its threads.
    StopLoop();
    return false;
}

bool Player::FindWindowOf(int seconds)
{
    // xdotool cannot match a Chinese title on this X server's encoding, so the window is
    // found by its process and its title read back.
    Step("looking for the window");
    // The time limit covers xdotool alone; head then keeps the first id when the process has
    // several visible windows.
    window = Output(
        Bounded(seconds, "xdotool search --sync --onlyvisible --pid " + std::to_string(pid)) +
        " | head -n 1");
    if (window.empty()) {
        problems.push_back("the window never appeared");
        return false;
    }
    const std::string title = Output(Bounded(10, "xdotool getwindowname " + window));
    if (title != "四十天") problems.push_back("the window is titled \"" + title + "\"");
    Pause(300);
    // Type and Key name no window, so their keystrokes go to whichever one has the focus.
    Xdo("windowfocus " + window);
    Pause(200);
    return true;
}

engine::Vec2 Player::WindowSize()
{
    // "WIDTH=720" and "HEIGHT=1280" among the lines.
    const std::string shell = Output(Bounded(10, "xdotool getwindowgeometry --shell " + window));
    engine::Vec2 size{};
    // When the label is missing, find gives npos and min turns that into the end of the text, so
    // sscanf reads an empty string and the failure is reported.
    if (std::sscanf(shell.c_str() + std::min(shell.size(), shell.find("WIDTH=")), "WIDTH=%f",
                    &size.x) != 1 ||
        std::sscanf(shell.c_str() + std::min(shell.size(), shell.find("HEIGHT=")), "HEIGHT=%f",
                    &size.y) != 1)
        problems.push_back("cannot read the window's size from \"" + shell + "\"");
    return size;
}

void Player::Click(engine::Vec2 p)
{
    Step("clicking");
    // The point is in pixels from the window's own top left corner, with fractions cut off: 359.7
    // becomes 359.
    Xdo("mousemove --window " + window + " " + std::to_string(static_cast<int>(p.x)) + " " +
        std::to_string(static_cast<int>(p.y)) + " click 1");
    Pause(150);
}

void Player::Type(const std::string& text)
{
    Step("typing");
    // The text stands between single quotes for the shell, so it must not contain one.
    Xdo("type --delay 40 '" + text + "'");
    Pause(200);
}

void Player::Key(const std::string& keys)
{
    Step("pressing keys");
    Xdo("key " + keys);
    Pause(100);
}

void Player::Resize(int width, int height)
{
    Step("resizing the window");
    Xdo("windowsize --sync " + window + " " + std::to_string(width) + " " + std::to_string(height));
    Pause(300);
}

void Player::Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool Player::WaitForFile(const std::filesystem::path& file, double seconds)
{
    Step("waiting for a file");
    // Looks ten times a second. A file that exists may still be being written, so callers pause
    // before reading it.
    for (int i = 0; i < static_cast<int>(seconds * 10) && !std::filesystem::exists(file); ++i)
        Pause(100);
    return std::filesystem::exists(file);
}

bool Player::RequestClose()
{
    Step("closing the window");
    // The empty check comes first because stoul throws on an empty string.
    const bool sent = !window.empty() && SendCloseRequest(std::stoul(window));
    if (!sent) problems.push_back("cannot ask the window to close");
    return sent;
}

void Player::Close(const std::atomic<bool>& loopEnded)
{
    RequestClose();
    for (int i = 0; i < 100 && !loopEnded; ++i)
        Pause(100);
    // After about 10 s the refusal is noted and the loop is stopped from inside, so that the test
    // can still finish and report.
    if (!loopEnded) {
        problems.push_back("the window did not close when asked to");
        StopLoop();
    }
    Step("waiting for the window loop to end");
}

void Player::Xdo(const std::string& args)
{
    // A timeout also gives a nonzero status, so a hung xdotool is reported like a failed one.
    if (std::system(Bounded(10, "xdotool " + args).c_str()) != 0)
        problems.push_back("xdotool " + args + " failed");
}

void CompareWithOffscreen(const std::filesystem::path& shot, const engine::DrawList& frame,
                          const engine::Resources& resources, const std::filesystem::path& scratch,
                          std::vector<std::string>& problems)
{
    std::string error;
    SDL_Surface* picture = engine::ReadPng(shot, error);
    if (!picture) {
        problems.push_back("the screenshot " + shot.string() + " is not a PNG");
        return;
    }
    Check(picture->w == 720 && picture->h == 1280,
          "the screenshot is " + std::to_string(picture->w) + "x" + std::to_string(picture->h),
          problems);
    SDL_FreeSurface(picture);
    engine::OffscreenBackend offscreen(resources);
    // The same frame is drawn without the window and goes through a PNG file as well, so both
    // pictures are read back in the same way.
    offscreen.Present(frame);
    Check(offscreen.SaveScreenshot(scratch), "the off-screen picture was not written", problems);
    ComparePictures(shot, scratch, "the off-screen picture", problems);
}

void ComparePictures(const std::filesystem::path& shot, const std::filesystem::path& expected,
                     const std::string& what, std::vector<std::string>& problems, int tolerance)
{
    std::string error;
    SDL_Surface* picture = engine::ReadPng(shot, error);
    SDL_Surface* wanted = engine::ReadPng(expected, error);
    if (!picture || !wanted) {
        // Names the screenshot if that failed to load, otherwise the expected picture.
        problems.push_back("cannot load " + (picture ? expected : shot).string() + " as a PNG");
    } else if (picture->w != wanted->w || picture->h != wanted->h) {
        problems.push_back("the screenshot is " + std::to_string(picture->w) + "x" +
                           std::to_string(picture->h) + ", " + what + " " +
                           std::to_string(wanted->w) + "x" + std::to_string(wanted->h));
    } else {
        const auto [fraction, worst] = Difference(*picture, *wanted, tolerance);
        std::cout << "screenshot against " << what << ": " << fraction * 100
                  << "% of pixels differ, the worst by " << worst << "\n";
        // At 720x1280 there are 921600 pixels, so 921 differing ones pass and 922 fail.
        Check(fraction < 0.001, "the screenshot differs from " + what, problems);
    }
    // Reached on every branch; SDL_FreeSurface accepts null, so a picture that did not load needs
    // no check.
    SDL_FreeSurface(wanted);
    SDL_FreeSurface(picture);
}

void Check(bool ok, const std::string& problem, std::vector<std::string>& problems)
{
    if (!ok) problems.push_back(problem);
}

} // namespace window_test
