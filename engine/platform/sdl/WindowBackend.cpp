#include "engine/platform/sdl/WindowBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/FontMemo.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/ScancodeKeys.h"
#include "engine/platform/sdl/SdlError.h"
#include "engine/platform/sdl/X11Errors.h"
#include "engine/render/DrawListEquality.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <tuple>

namespace engine {

namespace {

// Reference pixels a wheel notch scrolls.
constexpr float WheelStep = 60;

// The display that shows most of `g`, if one shows at least 100 x 100 pixels of it.
std::optional<int> DisplayHolding(const WindowGeometry& g)
{
    const SDL_Rect wanted{g.x, g.y, g.width, g.height};
    std::optional<int> holding;
    long long most = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 100 && overlap.h >= 100 &&
            static_cast<long long>(overlap.w) * overlap.h > most) {
            most = static_cast<long long>(overlap.w) * overlap.h;
            holding = i;
        }
    }
    return holding;
}

// Whether the machine has a graphics device a hardware renderer could use. Without one
// SDL's accelerated renderer is GL emulated on the CPU (Mesa's llvmpipe): several times
// slower to start and about 90 MB larger than SDL's own software renderer, and no faster.
bool HasGraphicsDevice()
{
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

} // namespace

WindowBackend::WindowBackend(const Resources& resources, const WindowOptions& options,
                             std::optional<std::filesystem::path> file,
                             std::optional<std::filesystem::path> fontMemoFile)
    : geometryFile(std::move(file))
{
    const RendererChoice choice = options.renderer == RendererChoice::Auto && !HasGraphicsDevice()
                                      ? RendererChoice::Software
                                      : options.renderer;
    if (choice == RendererChoice::Software)
        // Otherwise SDL may back the window surface with GL, loading the whole GL stack
        // (about 140 ms and 80 MB) for a renderer that never uses it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that brings the window forward is also a click on what is under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A remembered font spares fontconfig altogether; otherwise fontconfig reads its
    // configuration and caches while SDL connects to the display and opens the window.
    const std::optional<FontMemo> memo =
        fontMemoFile ? std::optional<FontMemo>(*fontMemoFile) : std::nullopt;
    std::optional<FontFace> remembered = memo ? memo->Recall() : std::nullopt;
    std::future<FontFace> lookup;
    if (!remembered) lookup = std::async(std::launch::async, FindChineseFont);
    FilterHarmlessX11Errors();
    video.emplace();
    CreateWindow(options);
    CreateRenderer(choice);
    if (remembered) fonts = memo->OpenRecalled(*remembered);
    if (!fonts) {
        const FontFace found = lookup.valid() ? lookup.get() : FindChineseFont();
        fonts = std::make_unique<FontLibrary>(found);
        if (memo) memo->Remember(found);
    }
    painter = std::make_unique<FramePainter>(*renderer, *fonts, resources);
    UpdateOutputSize();
    // SDL starts text input with the video system; the game wants it only while a text
    // field has focus, or every key would also type.
    SDL_StopTextInput();
}

WindowBackend::~WindowBackend() = default;

WindowBackend::VideoSystem::VideoSystem()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(SdlError("cannot open a window (no display?)"));
}

WindowBackend::VideoSystem::~VideoSystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::CreateWindow(const WindowOptions& options)
{
    geometry = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
        std::tie(geometry.width, geometry.height) =
            WindowGeometry::FitUsable(geometry.width, geometry.height, usable.w, usable.h);
    if (geometryFile && options.rememberGeometry) {
        if (auto remembered = WindowGeometry::Load(*geometryFile)) {
            // A place on a screen that is no longer attached would hide the window; it
            // opens centred on the first one instead.
            const std::optional<int> display = DisplayHolding(*remembered);
            SDL_Rect usable{};
            if (SDL_GetDisplayUsableBounds(display.value_or(0), &usable) == 0)
                *remembered = remembered->ClampedTo(usable.x, usable.y, usable.w, usable.h);
            geometry.width = remembered->width;
            geometry.height = remembered->height;
            if (display) {
                geometry.x = remembered->x;
                geometry.y = remembered->y;
            }
        }
    }
    if (!options.rememberGeometry) geometryFile.reset();
    window.reset(SDL_CreateWindow(WindowTitle, geometry.x, geometry.y, geometry.width,
                                  geometry.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) throw std::runtime_error(SdlError("cannot open the window"));
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    SDL_GetWindowPosition(window.get(), &geometry.x, &geometry.y);
}

void WindowBackend::CreateRenderer(RendererChoice choice)
{
    if (choice == RendererChoice::Auto)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) throw std::runtime_error(SdlError("cannot draw in the window"));
}

void WindowBackend::UpdateOutputSize()
{
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer.get(), &pw, &ph);
    SDL_GetWindowSize(window.get(), &ww, &wh);
    // A minimised window has no pixels; keeping the last scale spares laying out and
    // rasterising everything again for a picture no one sees.
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0) return;
    pixelsPerPoint = static_cast<float>(pw) / static_cast<float>(ww);
    painter->SetOutputSize(pw, ph);
    needsRepaint = true;
}

void WindowBackend::Present(const DrawList& frame)
{
    if (!needsRepaint && hasFrame && SameDrawing(frame, shown)) {
        ++painter->Stats().framesSkipped;
        return;
    }
    painter->Draw(frame);
    SDL_RenderPresent(renderer.get());
    shown = frame;
    hasFrame = true;
    needsRepaint = false;
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file)
{
    if (!hasFrame) {
        LogError("no frame has been shown yet for the screenshot " + file.string());
        return false;
    }
    // What was presented is gone from the back buffer, so the frame is drawn again and
    // read before it is presented (again, unchanged).
    painter->Draw(shown);
    SDL_Rect area{};
    const Rect r = painter->Box().CanvasPixels();
    area = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::lround(r.w)),
            static_cast<int>(std::lround(r.h))};
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888));
    bool written = false;
    if (!surface) {
        LogError(SdlError("cannot take the screenshot " + file.string()));
    } else if (SDL_RenderReadPixels(renderer.get(), &area, SDL_PIXELFORMAT_ARGB8888,
                                    surface->pixels, surface->pitch) != 0) {
        LogError(SdlError("cannot read the window for the screenshot " + file.string()));
    } else {
        written = WritePng(*surface, file);
    }
    SDL_RenderPresent(renderer.get());
    return written;
}

bool WindowBackend::WaitEvents(double timeoutSeconds, const EventSink& sink)
{
    SDL_Event event;
    int got = 0;
    if (timeoutSeconds <= 0) {
        got = SDL_PollEvent(&event);
    } else if (std::isinf(timeoutSeconds) || timeoutSeconds * 1000 >= INT_MAX) {
        got = SDL_WaitEvent(&event);
    } else {
        got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(timeoutSeconds * 1000)));
    }
    bool open = true;
    while (got) {
        open = Handle(event, sink) && open;
        got = SDL_PollEvent(&event);
    }
    return open;
}

bool WindowBackend::Handle(const SDL_Event& event, const EventSink& sink)
{
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        OnWindowEvent(event.window);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch arrives as touch events too; the mouse copies SDL makes of it would tap twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return true;
        const Vec2 p =
            ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN)
            sink(PointerDownEvent{p});
        else
            sink(PointerUpEvent{p});
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            sink(PointerMoveEvent{
                ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        sink(ScrollEvent{
            ToCanvas(static_cast<float>(mx), static_cast<float>(my)),
            {-event.wheel.preciseX * WheelStep * flip, event.wheel.preciseY * WheelStep * flip}});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: OnTouch(event.tfinger, sink); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(event.key, sink); return true;
    case SDL_TEXTINPUT:
        // With Control held the keys are shortcuts; they must never also type.
        if (!(SDL_GetModState() & KMOD_CTRL)) sink(TextInputEvent{event.text.text});
        return true;
    case SDL_TEXTEDITING:
        if (!(SDL_GetModState() & KMOD_CTRL))
            sink(TextEditingEvent{event.edit.text, event.edit.start});
        return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        painter->ForgetTextures();
        needsRepaint = true;
        return true;
    default:
        if (others) others(event);
        return true;
    }
}

void WindowBackend::OnWindowEvent(const SDL_WindowEvent& event)
{
    const Uint32 flags = SDL_GetWindowFlags(window.get());
    const bool windowed =
        !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
        if (windowed) SDL_GetWindowPosition(window.get(), &geometry.x, &geometry.y);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (windowed) SDL_GetWindowSize(window.get(), &geometry.width, &geometry.height);
        UpdateOutputSize();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateOutputSize(); break;
    default: break;
    }
}

void WindowBackend::OnKey(const SDL_KeyboardEvent& event, const EventSink& sink)
{
    const SDL_Scancode code = event.keysym.scancode;
    const bool down = event.type == SDL_KEYDOWN;
    const bool altEnter = code == SDL_SCANCODE_RETURN && (event.keysym.mod & KMOD_ALT);
    if (code == SDL_SCANCODE_F11 || altEnter) {
        if (down && !event.repeat) ToggleFullscreen();
        return;
    }
    const Key key = KeyFromScancode(code);
    if (key == Key::Unknown) return;
    if (down)
        sink(KeyDownEvent{key, event.repeat != 0});
    else
        sink(KeyUpEvent{key});
}

void WindowBackend::OnTouch(const SDL_TouchFingerEvent& event, const EventSink& sink)
{
    // The first finger down is the pointer until it lifts; others are ignored.
    if (event.type == SDL_FINGERDOWN && !finger) finger = event.fingerId;
    if (!finger || *finger != event.fingerId) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    const Vec2 p = ToCanvas(event.x * static_cast<float>(ww), event.y * static_cast<float>(wh));
    if (event.type == SDL_FINGERDOWN) {
        sink(PointerDownEvent{p});
    } else if (event.type == SDL_FINGERMOTION) {
        sink(PointerMoveEvent{p});
    } else {
        sink(PointerUpEvent{p});
        finger.reset();
    }
}

void WindowBackend::ToggleFullscreen()
{
    const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateOutputSize();
}

void WindowBackend::Share(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0)
        LogError(std::string("cannot copy to the clipboard: ") + SDL_GetError());
}

void WindowBackend::SetTextInputArea(std::optional<Rect> caret)
{
    if (!caret) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    const Vec2 a = FromCanvas({caret->x, caret->y});
    const Vec2 b = FromCanvas({caret->x + caret->w, caret->y + caret->h});
    SDL_Rect area{static_cast<int>(a.x), static_cast<int>(a.y),
                  std::max(1, static_cast<int>(b.x - a.x)),
                  std::max(1, static_cast<int>(b.y - a.y))};
    SDL_SetTextInputRect(&area);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

Vec2 WindowBackend::ToCanvas(float windowX, float windowY) const
{
    return painter->Box().ToCanvas({windowX * pixelsPerPoint, windowY * pixelsPerPoint});
}

Vec2 WindowBackend::FromCanvas(Vec2 canvasPoint) const
{
    const Vec2 pixel = painter->Box().ToPixels(canvasPoint);
    return {pixel.x / pixelsPerPoint, pixel.y / pixelsPerPoint};
}

void WindowBackend::SaveGeometry() const
{
    if (!geometryFile) return;
    WindowGeometry remembered = geometry;
    // Zero where the window manager does not say how wide its frame is, or there is none.
    int top = 0, left = 0;
    if (window && SDL_GetWindowBordersSize(window.get(), &top, &left, nullptr, nullptr) != 0)
        top = left = 0;
    std::tie(remembered.x, remembered.y) =
        WindowGeometry::PlaceOfFrame(geometry.x, geometry.y, left, top);
    // A place that cannot be kept has been warned about; the window closes all the same.
    static_cast<void>(remembered.Save(*geometryFile));
}

void WindowBackend::SetTitle(const std::string& title)
{
    if (window) SDL_SetWindowTitle(window.get(), title.c_str());
}

} // namespace engine
