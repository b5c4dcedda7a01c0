#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop sees it. The loop passes the length of each frame in; a
// headless run steps it by hand, a windowed run from the wall clock.
class Time {
public:
    // The length of one frame: the stepped clock's step, and the window's shortest frame.
    static constexpr double FrameSeconds = 1.0 / 60;

    static float DeltaTime();
    static double Now();         // seconds of game time since start
    static int64_t FrameCount(); // frames begun so far

    void BeginFrame(double deltaSeconds)
    {
        delta = deltaSeconds;
        now += deltaSeconds;
        ++frames;
    }
    double NowSeconds() const { return now; }
    double Delta() const { return delta; }
    int64_t Frames() const { return frames; }

private:
    double now = 0;
    double delta = 0;
    int64_t frames = 0;
};

} // namespace engine
