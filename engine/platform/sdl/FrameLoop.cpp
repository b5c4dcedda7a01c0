/*
 * Drives the engine from window events and a steady clock, with Run alternating Frame and Wait.
 * Wait collects events into `pending`, and the next Frame dispatches them before it steps. Both
 * the step's delta and the waiting times are measured from `lastFrame`.
 */
#include "engine/platform/sdl/FrameLoop.h"

#include "engine/render/ScreenshotRequests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void FrameLoop::Run()
{
    lastFrame = Clock::now();
    while (open && !engine.QuitRequested()) {
        Frame();
        // Leaves before Wait, which could otherwise sleep until the next input with nothing due.
        if (engine.QuitRequested()) break;
        Wait();
    }
    if (!open) engine.RequestQuit();
}

void FrameLoop::Frame()
{
    DispatchPending();
    const auto now = Clock::now();
    const double delta = std::chrono::duration<double>(now - lastFrame).count();
    lastFrame = now;
    if (engine.GetTime().Frames() == 0)
        engine.StepFirstFrame(delta);
    else
        engine.Step(delta);
    engine.Draw(frame);
    const int64_t drawnBefore = window.Stats().framesDrawn;
    window.Present(frame);
    // Comes before the return below, so a screenshot is handled even when the frame was not
    // redrawn.
    WriteRequestedScreenshots(engine, window);
    if (window.Stats().framesDrawn == drawnBefore) return;
    if (options.afterPresent) options.afterPresent(window.Stats());
    // Audio opens once, after the first frame drawn, so that picture does not wait for it.
    if (!presentedOnce && audio) audio->Open();
    presentedOnce = true;
}

void FrameLoop::DispatchPending()
{
    bool keyWentDown = false;
    while (!pending.empty()) {
        const PlatformEvent& event = pending.front();
        // With A down, B down, A up, B up queued, this frame takes both downs and the next both
        // ups, as `keyWentDown` starts false again.
        if (keyWentDown && std::holds_alternative<KeyUpEvent>(event)) return;
        if (std::holds_alternative<KeyDownEvent>(event)) keyWentDown = true;
        engine.Dispatch(event);
        // Popped only after Dispatch, because `event` refers to the queue's front.
        pending.pop_front();
    }
}

void FrameLoop::Wait()
{
    const double pace = MinFrameSeconds - SecondsSinceFrame();
    if (!pending.empty()) {
        // Held-back events: the next frame as soon as the pace allows.
        Collect(std::max(0.0, pace));
        return;
    }
    // Turns a wake time in game time into a wait from now: wake at 10.5, game time 10.0 and 0.1 s
    // since the frame leave 0.4.
    const double due = engine.NextWakeTime() - engine.GetTime().NowSeconds() - SecondsSinceFrame();
    const double timeout =
        std::isinf(due) ? std::numeric_limits<double>::infinity() : std::max(due, pace);
    Collect(timeout);
    // Input arrived early: gather what else comes until the pace allows the next frame.
    const double rest = MinFrameSeconds - SecondsSinceFrame();
    if (open && rest > 0) Collect(rest);
}

void FrameLoop::Collect(double timeoutSeconds)
{
    const bool stillOpen =
        window.WaitEvents(timeoutSeconds, [this](const PlatformEvent& e) { pending.push_back(e); });
    open = open && stillOpen;
}

double FrameLoop::SecondsSinceFrame() const
{
    return std::chrono::duration<double>(Clock::now() - lastFrame).count();
}

} // namespace engine
