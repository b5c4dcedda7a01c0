/*
 * Runs one engine at a time, reachable through Current(). Dispatch feeds platform events in, Step
 * advances the clock and the world by one frame, Draw refills the draw list, and NextWakeTime
 * tells when the next step is needed.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

namespace engine {

Engine::Engine(EngineOptions opts)
    : options(std::move(opts)), random(options.seed ? *options.seed : Random::VaryingSeed())
{
    assert(!current && "one engine at a time");
    resources.SetRoots(options.resourceRoots);
    current = this;
}

Engine::~Engine()
{
    // Comes before current is cleared, so that code run on quitting can still call Current().
    Shutdown();
    current = nullptr;
}

Engine& Engine::Current()
{
    assert(current && "no engine is running");
    return *current;
}

void Engine::Step(double deltaSeconds)
{
    time.BeginFrame(deltaSeconds);
    http->Deliver();
    world.RunFrame(time.NowSeconds());
    input.EndFrame();
}

void Engine::StepFirstFrame(double deltaSeconds)
{
    constexpr int MaxSettleFrames = 8;
    Step(deltaSeconds);
    // Steps of 0 s run pending starts without advancing time, at most 8 times in case each frame
    // leaves new ones.
    for (int i = 0; i < MaxSettleFrames && world.StartsPending() && !quitRequested; ++i)
        Step(0);
}

void Engine::Dispatch(const PlatformEvent& event)
{
    if (const auto* down = std::get_if<KeyDownEvent>(&event)) input.Press(down->key);
    if (const auto* up = std::get_if<KeyUpEvent>(&event)) input.Release(up->key);
    if (hooks.input) hooks.input(event);
}

void Engine::Draw(DrawList& frame)
{
    frame.Clear();
    if (hooks.draw) hooks.draw(frame);
}

double Engine::NextWakeTime() const
{
    if ((hooks.animating && hooks.animating()) || world.StartsPending()) return time.NowSeconds();
    // An answer on its way is looked for a few times a second, not waited on.
    constexpr double AnswerPollSeconds = 0.05;
    // At 10 s with a call due at 12 this gives 10.05; a call due at 10.02 still comes first.
    if (http->Pending() > 0)
        return std::min(world.NextDueTime(), time.NowSeconds() + AnswerPollSeconds);
    return world.NextDueTime();
}

void Engine::Shutdown()
{
    if (shutDown) return;
    shutDown = true;
    world.Quit();
}

} // namespace engine
