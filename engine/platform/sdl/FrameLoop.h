#pragma once

// Frames on demand. Each turn of the loop:
//   1. Events that arrived are handed to the engine, in order, up to the first key that
//      goes up after a key went down: that one and the rest wait for the next frame. So a
//      frame sees the keys held as they were when its last key went down, however quickly
//      they come (Control+Q typed in one burst, Control let go first, is still a shortcut).
//   2. One engine frame runs, its game time advanced by the wall clock since the last one
//      (the very first also runs the Starts of what it opened: Engine::StepFirstFrame).
//   3. The frame is drawn; the window presents it only if it differs from the last one.
//   4. Screenshots asked for during the frame are written.
//   5. The loop sleeps in SDL_WaitEventTimeout until input arrives or the engine's next
//      wake time is due, but never runs frames faster than 60 a second. With nothing due
//      it sleeps until the next input, so an idle screen costs no CPU.

#include "engine/core/Engine.h"
#include "engine/platform/sdl/MixerAudioDevice.h"
#include "engine/platform/sdl/WindowBackend.h"
#include "engine/platform/sdl/WindowOptions.h"

#include <chrono>
#include <deque>

namespace engine {

class FrameLoop {
public:
    FrameLoop(Engine& engine, WindowBackend& window, MixerAudioDevice* audio,
              const WindowOptions& options)
        : engine(engine), window(window), audio(audio), options(options)
    {
    }

    // Until the window closes or the game quits.
    void Run();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr double MinFrameSeconds = Time::FrameSeconds;

    void Frame();
    void DispatchPending();
    void Wait();
    void Collect(double timeoutSeconds);
    double SecondsSinceFrame() const;

    Engine& engine;
    WindowBackend& window;
    MixerAudioDevice* audio;
    const WindowOptions& options;
    std::deque<PlatformEvent> pending;
    DrawList frame;
    Clock::time_point lastFrame;
    bool open = true;
    bool presentedOnce = false;
};

} // namespace engine
