#include "engine/platform/web/WebPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/web/DomKeys.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/testing/ScriptDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenOutline.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <charconv>
#include <cmath>
#include <sstream>

// clang-format off
EM_JS(double, fd_page_seed, (), { return Module.fortydaysSeed(); });
EM_JS(void, fd_page_failed, (const char* reason), { Module.fortydaysFailed(UTF8ToString(reason)); });
EM_JS(void, fd_page_started, (), { Module.fortydaysStarted(); });
EM_JS(void, fd_page_first_frame, (), { Module.fortydaysFirstFrame(); });
EM_JS(void, fd_page_quit, (), { Module.fortydaysQuit(); });
EM_JS(void, fd_page_flush, (), { Module.fortydaysStore.flush(); });
EM_JS(void, fd_page_drawn, (), { Module.fortydaysMirror.drawn(); });
EM_JS(double, fd_canvas_left, (), { return Module.fortydaysCanvas.element().getBoundingClientRect().left; });
EM_JS(double, fd_canvas_top, (), { return Module.fortydaysCanvas.element().getBoundingClientRect().top; });
// clang-format on

namespace engine {
namespace {

constexpr const char* CanvasTarget = "#canvas";

// `user` is the pointer Start gave when it registered the callback.
WebPlatform& Platform(void* user)
{
    return *static_cast<WebPlatform*>(user);
}

// Browser coordinates are CSS pixels of the viewport; the canvas may sit anywhere in it.
Vec2 FromClient(long clientX, long clientY)
{
    // The canvas's position is read anew for each event, so scrolling or a changed page layout
    // leaves nothing stale here.
    return {static_cast<float>(static_cast<double>(clientX) - fd_canvas_left()),
            static_cast<float>(static_cast<double>(clientY) - fd_canvas_top())};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user)
{
    WebPlatform& platform = Platform(user);
    // `button` tells which button changed, which means something only for a press or release;
    // moves pass whatever it holds.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const Vec2 at = platform.ToCanvas(FromClient(e->clientX, e->clientY));
    switch (type) {
    // EM_TRUE makes Emscripten prevent the browser's default action, which for a press includes
    // moving the focus.
    case EMSCRIPTEN_EVENT_MOUSEDOWN: platform.QueueNow(PointerDownEvent{at}); return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP: platform.QueueNow(PointerUpEvent{at}); return EM_FALSE;
    default: platform.Queue(PointerMoveEvent{at}); return EM_FALSE;
    }
}

// One finger plays; a second one touching meanwhile is ignored until the first lifts.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user)
{
    WebPlatform& platform = Platform(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = platform.ToCanvas(FromClient(t.clientX, t.clientY));
        platform.Touch(type, t.identifier, at);
    }
    // One finger plays: the page must neither scroll nor make mouse events of its own
    // (cancelling its moves and its end sees to both; the page's touch-action keeps a
    // finger from panning). A touch's start is left alone, or the browser would refuse
    // the whole touch the pinch a second finger may make of it.
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) return EM_FALSE;
    return e->numTouches < 2 ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user)
{
    WebPlatform& platform = Platform(user);
    const Vec2 at = platform.ToCanvas(FromClient(e->mouse.clientX, e->mouse.clientY));
    // Lines and pages are rare (some mice); a line is taken as 40 reference pixels.
    const double unit = e->deltaMode == DOM_DELTA_PIXEL  ? 1
                        : e->deltaMode == DOM_DELTA_LINE ? 40
                                                         : 800;
    // The signs are flipped: a wheel turned down by 3 lines has deltaY 3, which gives 3 * 40 and a
    // y of -120.
    platform.Queue(ScrollEvent{
        at, Vec2{static_cast<float>(-e->deltaX * unit), static_cast<float>(-e->deltaY * unit)}});
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user)
{
    const Key key = KeyFromDomEvent(e->code, e->key);
    // A keyboard's back key makes the browser go back, which the page hears and hands on
    // as Back (web/page.js); taken here too, it would go back twice.
    if (key == Key::Unknown || key == Key::Back) return EM_FALSE;
    WebPlatform& platform = Platform(user);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        platform.Queue(KeyDownEvent{key, e->repeat != 0});
    else
        platform.Queue(KeyUpEvent{key});
    // Keys that type (letters, digits, space) must still reach the hidden input element;
    // the others must not move the page or leave it.
    const bool types = (key >= Key::A && key <= Key::Digit9) || key == Key::Space;
    return types ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user)
{
    Platform(user).Resized();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user)
{
    Platform(user).VisibilityChanged(!e->hidden);
    return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double, void* user)
{
    Platform(user).AnimationFrame();
    return EM_FALSE;
}

void OnTimer(void* user)
{
    Platform(user).TimerFired();
}

} // namespace

std::optional<uint64_t> WebPlatform::PageSeed()
{
    const double seed = fd_page_seed();
    // A negative answer means no seed. A double holds whole numbers exactly only up to 2^53, so a
    // larger seed arrives rounded.
    if (seed < 0) return std::nullopt;
    return static_cast<uint64_t>(seed);
}

void WebPlatform::Fail(const std::string& reason)
{
    LogError(reason);
    fd_page_failed(reason.c_str());
}

void WebPlatform::Start(std::unique_ptr<Engine> engine, ScriptHost host)
{
    // The static pointer keeps the object alive after main returns, which the raw `p` in the
    // callbacks below depends on.
    running = std::make_unique<WebPlatform>(std::move(engine), std::move(host));
    WebPlatform* p = running.get();
    emscripten_set_mousedown_callback(CanvasTarget, p, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(CanvasTarget, p, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CanvasTarget, p, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CanvasTarget, p, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CanvasTarget, p, EM_TRUE, OnTouch);
    emscripten_set_wheel_callback(CanvasTarget, p, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, p, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(p, EM_FALSE, OnVisibility);
    fd_page_started();
    p->RequestFrame();
}

WebPlatform::WebPlatform(std::unique_ptr<Engine> engineIn, ScriptHost hostIn)
    : engine(std::move(engineIn)), host(std::move(hostIn)), backend(engine->GetResources())
{
    engine->SetBackend(&backend);
    auto device = std::make_unique<WebAudioDevice>();
    audio = device.get();
    engine->SetAudioDevice(std::move(device));
    engine->SetDataWritten([] { fd_page_flush(); });
    FitFinger();
    lastFrame = emscripten_get_now() / 1000;
}

const std::string& WebPlatform::Outline()
{
    outline = ScreenOutline::Json(engine->Service<EventSystem>());
    return outline;
}

// A press from the page's accessible copy of a control: a tap at its middle, as a finger
// gives it, so it reaches the control the way a player's does.
void WebPlatform::Press(Vec2 at)
{
    QueueNow(PointerMoveEvent{at});
    QueueNow(PointerDownEvent{at});
    QueueNow(PointerUpEvent{at});
}

void WebPlatform::Queue(const PlatformEvent& event)
{
    if (quit) return;
    pending.push_back(event);
    RequestFrame();
}

void WebPlatform::QueueNow(const PlatformEvent& event)
{
    if (quit) return;
    pending.push_back(event);
    // Frame drains the queue from the front, so moves queued earlier are handed over ahead of this
    // press or release. An animation frame already requested still runs later.
    Frame();
}

void WebPlatform::Touch(int type, long identifier, Vec2 at)
{
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (finger) {
            // A second finger: the player pinches to zoom. The first one's press is
            // let go of without a click, and nothing more of it reaches the game.
            if (!pinching) QueueNow(PointerUpEvent{fingerAt, true});
            pinching = true;
            return;
        }
        finger = identifier;
        fingerAt = at;
        QueueNow(PointerDownEvent{at});
        return;
    }
    if (finger != identifier) return;
    if (pinching) {
        if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) {
            finger.reset();
            pinching = false;
        }
        return;
    }
    fingerAt = at;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Queue(PointerMoveEvent{at});
        return;
    }
    finger.reset();
    // A cancelled touch (the system took it) lets go where it was.
    QueueNow(PointerUpEvent{at});
}

void WebPlatform::Resized()
{
    const bool changed = backend.Resize();
    const bool reshaped = engine->GetCanvas() != backend.Canvas();
    FitFinger();
    if (changed || reshaped) RequestFrame();
}

// The canvas takes the box's shape, and is shown smaller on a phone than its buttons were
// drawn for: their hit areas grow to a fingertip at the current fit.
void WebPlatform::FitFinger()
{
    engine->SetCanvas(backend.Canvas());
    engine->Service<EventSystem>().SetSmallestTarget(backend.CssToCanvas(CanvasBackend::FingerCss));
}

void WebPlatform::Redraw()
{
    backend.Invalidate();
    RequestFrame();
}

void WebPlatform::VisibilityChanged(bool visible)
{
    // The wall clock went on while hidden; the game saw no frames and goes on from there.
    if (visible) RequestFrame();
}

void WebPlatform::DataStored(const std::string& failure)
{
    if (quit) return;
    engine->DataStored(failure);
    // The store tells the game by posted events: a frame delivers them.
    RequestFrame();
}

int WebPlatform::RunScript(std::string_view script)
{
    if (quit) {
        scriptOutput = "line 0: the game has quit\n";
        return 1;
    }
    std::ostringstream out;
    ScriptDriver driver(*engine, host, out);
    const bool passed = driver.Run(script);
    scriptOutput = out.str();
    // The failure goes after whatever the script printed, so the page finds it at the end of the
    // output.
    if (!passed) scriptOutput += driver.Failure() + "\n";
    // The script ran on its own clock: the wall clock starts again from here.
    lastFrame = emscripten_get_now() / 1000;
    // The script stepped the engine outside Frame, so its final state is put on the canvas here
    // without waiting for an animation frame.
    engine->Draw(frame);
    backend.Present(frame);
    if (engine->QuitRequested())
        Quit();
    else
        ScheduleNext();
    return passed ? 0 : 1;
}

void WebPlatform::AnimationFrame()
{
    // Cleared before Frame runs: ScheduleNext may call RequestFrame in there, which would return
    // early on a flag still set, and the animation would stop.
    frameRequested = false;
    Frame();
}

void WebPlatform::TimerFired()
{
    // The timer has gone off, so ScheduleNext must neither count on it nor clear it.
    timerDue = -1;
    RequestFrame();
}

void WebPlatform::Frame()
{
    if (quit) return;
    DispatchPending();
    const double now = emscripten_get_now() / 1000;
    const double delta = now - lastFrame;
    lastFrame = now;
    if (framesRun == 0)
        engine->StepFirstFrame(delta);
    else
        engine->Step(delta);
    ++framesRun;
    if (engine->QuitRequested()) {
        Quit();
        return;
    }
    engine->Draw(frame);
    backend.Present(frame);
    WriteRequestedScreenshots(*engine, backend);
    if (!firstFrameShown && backend.FramesDrawn() > 0) {
        firstFrameShown = true;
        fd_page_first_frame();
    }
    // What is drawn changed: the page's accessible copy of the screen follows.
    if (backend.FramesDrawn() != framesMirrored) {
        framesMirrored = backend.FramesDrawn();
        fd_page_drawn();
    }
    ScheduleNext();
}

// Stops at a key-up that follows a key-down, so the engine gets a frame in which the key is held.
// For down A, up A, down B, the first frame takes down A and the next one takes up A and down B.
void WebPlatform::DispatchPending()
{
    bool keyWentDown = false;
    while (!pending.empty()) {
        const PlatformEvent& event = pending.front();
        if (keyWentDown && std::holds_alternative<KeyUpEvent>(event)) return;
        if (std::holds_alternative<KeyDownEvent>(event)) keyWentDown = true;
        engine->Dispatch(event);
        // Removed only after Dispatch has returned, because `event` refers to the element inside
        // the queue.
        pending.pop_front();
    }
}

void WebPlatform::ScheduleNext()
{
    // Events held back by DispatchPending need another frame even if the engine itself has nothing
    // due.
    if (!pending.empty()) {
        RequestFrame();
        return;
    }
    const double due = engine->NextWakeTime() - engine->GetTime().NowSeconds();
    if (due <= 0) {
        RequestFrame();
        return;
    }
    // Infinity means that nothing is due, so no frame is planned until input or the page asks for
    // one.
    if (std::isinf(due)) return;
    const double at = lastFrame + due;
    // An earlier timer may stay, as its frame comes back here and plans the rest. With lastFrame
    // 10 and due 0.5, `at` is 10.5: a timer for 10.2 is kept, one for 11 is replaced by a new one
    // of 500 ms.
    if (timerDue >= 0 && timerDue <= at) return;
    if (timerDue >= 0) emscripten_clear_timeout(timer);
    timerDue = at;
    timer = emscripten_set_timeout(OnTimer, due * 1000, this);
}

void WebPlatform::RequestFrame()
{
    // However many events arrive before the next animation frame, they share one request.
    if (frameRequested || quit) return;
    frameRequested = true;
    emscripten_request_animation_frame(OnAnimationFrame, this);
}

// The flag is set before Shutdown, so a Queue, Frame or RequestFrame reached from there does
// nothing. A timer still running ends in RequestFrame, which then returns at once.
void WebPlatform::Quit()
{
    // The game's quit hooks save; the page keeps the last picture and is told.
    quit = true;
    engine->Shutdown();
    fd_page_quit();
}

} // namespace engine

// The page's way in (fortydays.post.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE int fortydays_script(const char* text)
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    // Before Start has run the status is 1, as for a failed script, but the output is empty.
    return p ? p->RunScript(text) : 1;
}

EMSCRIPTEN_KEEPALIVE const char* fortydays_script_output()
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    // Points into scriptOutput, which the next script overwrites, so the caller has to copy the
    // text before then.
    return p ? p->ScriptOutput().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* fortydays_outline()
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    return p ? p->Outline().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void fortydays_press(double x, double y)
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running())
        p->Press({static_cast<float>(x), static_cast<float>(y)});
}

EMSCRIPTEN_KEEPALIVE void fortydays_resized()
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running()) p->Resized();
}

EMSCRIPTEN_KEEPALIVE void fortydays_redraw()
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running()) p->Redraw();
}

EMSCRIPTEN_KEEPALIVE void fortydays_text(const char* utf8)
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running())
        p->Queue(engine::TextInputEvent{utf8});
}

EMSCRIPTEN_KEEPALIVE void fortydays_composition(const char* utf8, int cursor)
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running())
        p->Queue(engine::TextEditingEvent{utf8, cursor});
}

EMSCRIPTEN_KEEPALIVE void fortydays_key(int down, const char* code)
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    // Only codes are looked up here: an empty one gives Unknown and is dropped, without the
    // fallback to the key's meaning that OnKey has.
    const engine::Key key = engine::KeyFromDomCode(code);
    if (!p || key == engine::Key::Unknown) return;
    if (down)
        p->Queue(engine::KeyDownEvent{key});
    else
        p->Queue(engine::KeyUpEvent{key});
}

EMSCRIPTEN_KEEPALIVE void fortydays_data_stored(const char* failure)
{
    if (engine::WebPlatform* p = engine::WebPlatform::Running()) p->DataStored(failure);
}

EMSCRIPTEN_KEEPALIVE double fortydays_frames_run()
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    // A double reaches the page as an ordinary number and counts exactly up to 2^53.
    return p ? static_cast<double>(p->FramesRun()) : 0;
}

EMSCRIPTEN_KEEPALIVE double fortydays_frames_drawn()
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    return p ? static_cast<double>(p->FramesDrawn()) : 0;
}

// A reference-canvas point in CSS pixels from the canvas's corner, for tests that touch
// what `dump` shows.
EMSCRIPTEN_KEEPALIVE double fortydays_css_x(double x, double y)
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    return p ? p->ToCss({static_cast<float>(x), static_cast<float>(y)}).x : 0;
}

EMSCRIPTEN_KEEPALIVE double fortydays_css_y(double x, double y)
{
    engine::WebPlatform* p = engine::WebPlatform::Running();
    return p ? p->ToCss({static_cast<float>(x), static_cast<float>(y)}).y : 0;
}

} // extern "C"
