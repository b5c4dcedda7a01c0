#pragma once

// The game in a browser page: owns the engine once main has returned, and runs frames on
// demand. A frame is asked for when input arrives, when the engine has something due
// (an animation: the next animation frame; a delayed call: a timer set for it) or when
// the page changes size; with nothing due no frame runs and the page costs no CPU.
// Each frame:
//   1. Events that arrived are handed to the engine in order, up to the first key that
//      goes up after a key went down (the rest wait for the next frame, as on the desktop).
//   2. One engine frame runs, its game time advanced by the wall clock since the last one.
//   3. The frame is drawn on the canvas if it differs from the last one drawn.
//   4. Screenshots asked for during the frame are written, then the next frame is asked
//      for if anything is due.
// A press or release runs its frame at once, inside the browser's event handler: the text
// field it focuses must focus the hidden input element there, or a phone shows no keyboard.
// Scripts from the page (window.fortydays.script) run on the engine's stepped clock in
// between frames, exactly as `fortydays --headless --script` runs them.

#include "engine/core/Engine.h"
#include "engine/platform/web/CanvasBackend.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/testing/ScriptHost.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WebPlatform {
public:
    // Where the page keeps the data folder (IndexedDB) and unpacks the resources.
    static constexpr const char* DataDir = "/data";
    static constexpr const char* ResourceDir = "/resources";

    // The page address's ?seed=N, to replay a game as --seed does on the desktop.
    static std::optional<uint64_t> PageSeed();
    // The game cannot start: the page's ready promise fails with `reason`.
    static void Fail(const std::string& reason);
    // Keeps the game running after main returns; the page's API reaches it from then on.
    static void Start(std::unique_ptr<Engine> engine, ScriptHost host);
    static WebPlatform* Running() { return running.get(); }

    // Input from the browser, already on the reference canvas. QueueNow runs its frame at
    // once; Queue asks for one.
    void Queue(const PlatformEvent& event);
    void QueueNow(const PlatformEvent& event);
    // A touch point's start, move, end or cancel (EMSCRIPTEN_EVENT_TOUCH*).
    void Touch(int type, long identifier, Vec2 at);
    // CSS pixels from the canvas's corner to the reference canvas, and back.
    Vec2 ToCanvas(Vec2 css) const { return backend.ToCanvas(css); }
    Vec2 ToCss(Vec2 canvas) const { return backend.ToCss(canvas); }

    // The page's calls (see fortydays.post.js).
    // The screen's outline as JSON (ScreenOutline), for the page's accessible copy.
    const std::string& Outline();
    // A tap at a canvas point, from that copy.
    void Press(Vec2 at);
    void Resized();
    // A picture finished loading: draw again even if nothing else changed.
    void Redraw();
    void VisibilityChanged(bool visible);
    // The page's store answered for the data written so far: "" stored, else why not.
    void DataStored(const std::string& failure);
    // Runs a script; its status is 0, or 1 with "line N: ..." at the end of Output().
    int RunScript(std::string_view script);
    const std::string& ScriptOutput() const { return scriptOutput; }
    void AnimationFrame();
    void TimerFired();
    int64_t FramesRun() const { return framesRun; }
    int64_t FramesDrawn() const { return backend.FramesDrawn(); }

    WebPlatform(std::unique_ptr<Engine> engine, ScriptHost host);

private:
    void Frame();
    void FitFinger();
    void DispatchPending();
    void ScheduleNext();
    void RequestFrame();
    void Quit();
    double SecondsSinceFrame() const;

    static inline std::unique_ptr<WebPlatform> running; // the page's one game

    std::unique_ptr<Engine> engine;
    ScriptHost host;
    CanvasBackend backend;
    WebAudioDevice* audio = nullptr; // owned by the engine
    std::deque<PlatformEvent> pending;
    std::optional<long> finger; // the touch that plays
    Vec2 fingerAt;
    bool pinching = false; // a second finger came: the first plays no more until lifted
    DrawList frame;
    std::string scriptOutput;
    double lastFrame = 0; // wall clock, seconds
    double timerDue = -1; // wall clock of the timer set, or none
    long timer = 0;
    bool frameRequested = false;
    bool quit = false;
    bool firstFrameShown = false;
    int64_t framesRun = 0;
    int64_t framesMirrored = 0;
    std::string outline;
};

} // namespace engine
