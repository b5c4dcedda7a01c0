#pragma once

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/FramePainter.h"
#include "engine/platform/sdl/WindowGeometry.h"
#include "engine/platform/sdl/WindowOptions.h"
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

// The game's window: a resizable portrait window with the painter letterboxed into it,
// drawn by SDL's renderer at the output's pixel size (HiDPI aware), and the input of
// mouse, touch and keyboard turned into the engine's platform events.
class WindowBackend : public Backend {
public:
    // Throws FontNotFound or std::runtime_error (no display, no renderer). The font is
    // remembered in `fontMemoFile` (see FontMemo) when one is given.
    WindowBackend(const Resources& resources, const WindowOptions& options,
                  std::optional<std::filesystem::path> geometryFile,
                  std::optional<std::filesystem::path> fontMemoFile = std::nullopt);
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;
    ~WindowBackend() override;

    TextMetrics& Metrics() override { return painter->Metrics(); }
    // Skipped when the frame equals the one on screen and the window needs no repaint.
    void Present(const DrawList& frame) override;
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override;
    bool WaitEvents(double timeoutSeconds, const EventSink& sink) override;
    void SetTextInputArea(std::optional<Rect> caret) override;
    // The desktop shares by the clipboard.
    bool CanShare() const override { return true; }
    void Share(const std::string& text) override;
    void SetTitle(const std::string& title) override;

    // SDL events the window has no use for (audio devices coming and going) go here.
    void SetOtherEvents(std::function<void(const SDL_Event&)> sink) { others = std::move(sink); }
    const RenderStats& Stats() const { return painter->Stats(); }
    // Writes where the window is, for the next run (when a file was given).
    void SaveGeometry() const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // SDL's video system for as long as the window lives, also when the constructor throws
    // after starting it.
    class VideoSystem {
    public:
        VideoSystem();
        VideoSystem(const VideoSystem&) = delete;
        VideoSystem& operator=(const VideoSystem&) = delete;
        ~VideoSystem();
    };

    void CreateWindow(const WindowOptions& options);
    void CreateRenderer(RendererChoice choice);
    // False once the player has closed the window.
    bool Handle(const SDL_Event& event, const EventSink& sink);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnKey(const SDL_KeyboardEvent& event, const EventSink& sink);
    void OnTouch(const SDL_TouchFingerEvent& event, const EventSink& sink);
    void ToggleFullscreen();
    void UpdateOutputSize();
    // Window coordinates (points) to painter units, and back.
    Vec2 ToCanvas(float windowX, float windowY) const;
    Vec2 FromCanvas(Vec2 canvasPoint) const;

    std::optional<std::filesystem::path> geometryFile;
    WindowGeometry geometry; // the last windowed (not fullscreen) place
    // NOTE: declared before everything SDL made, so that it is torn down after them.
    std::optional<VideoSystem> video;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<FramePainter> painter;
    std::function<void(const SDL_Event&)> others;
    DrawList shown;
    bool hasFrame = false;
    bool needsRepaint = true;
    float pixelsPerPoint = 1;           // output pixels per window coordinate (HiDPI: 2)
    std::optional<SDL_FingerID> finger; // the one finger that acts as the pointer
};

} // namespace engine
