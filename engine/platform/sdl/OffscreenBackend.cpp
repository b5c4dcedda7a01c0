/*
 * Paints frames into a surface in memory, from which screenshots and single pixels are then read.
 * Present hands the draw list to the painter, which draws through SDL's software renderer into
 * that surface, and keeps a copy of the list so that an identical next frame can be skipped. A
 * screenshot needs at least one presented frame.
 */
#include "engine/platform/sdl/OffscreenBackend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/FontLocator.h"
#include "engine/platform/sdl/FontMemo.h"
#include "engine/platform/sdl/FramePainter.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SdlError.h"
#include "engine/render/CanvasSize.h"
#include "engine/render/DrawListEquality.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

struct OffscreenBackend::State {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    State(const Resources& resources, const std::optional<std::filesystem::path>& fontMemo)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(CanvasSize.x),
                                                 static_cast<int>(CanvasSize.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
          fonts(fontMemo ? FontMemo(*fontMemo).Open()
                         : std::make_unique<FontLibrary>(FindChineseFont()))
    {
        // A failed surface leaves the renderer null as well, so this one check covers both, before
        // the painter is given a reference to it.
        if (!renderer) throw std::runtime_error(SdlError("cannot start the off-screen renderer"));
        painter = std::make_unique<FramePainter>(*renderer, *fonts, resources);
    }

    // Declared in the order they must be torn down in reverse: the painter's textures
    // belong to the renderer, which draws into the surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<FontLibrary> fonts;
    std::unique_ptr<FramePainter> painter;
    DrawList shown;
    // Tells "nothing drawn yet" from an empty draw list: a first frame that is empty must still be
    // painted.
    bool hasFrame = false;
};

OffscreenBackend::OffscreenBackend(const Resources& resources,
                                   const std::optional<std::filesystem::path>& fontMemo)
    : state(std::make_unique<State>(resources, fontMemo))
{
}

OffscreenBackend::~OffscreenBackend() = default;

TextMetrics& OffscreenBackend::Metrics()
{
    return state->painter->Metrics();
}

void OffscreenBackend::Present(const DrawList& frame)
{
    // The surface still holds the last picture, so an equal frame needs no drawing and is only
    // counted.
    if (state->hasFrame && SameDrawing(frame, state->shown)) {
        ++state->painter->Stats().framesSkipped;
        return;
    }
    state->painter->Draw(frame);
    // SDL may queue drawing commands, and no present call follows to carry them out. Without the
    // flush, a screenshot or PixelAt could read pixels from before this frame.
    SDL_RenderFlush(state->renderer.get());
    state->shown = frame;
    state->hasFrame = true;
}

bool OffscreenBackend::SaveScreenshot(const std::filesystem::path& file)
{
    if (!state->hasFrame) {
        LogError("no frame has been drawn yet for the screenshot " + file.string());
        return false;
    }
    return WritePng(*state->surface, file);
}

bool OffscreenBackend::WaitEvents(double, const EventSink&)
{
    return true;
}

const RenderStats& OffscreenBackend::Stats() const
{
    return state->painter->Stats();
}

Color OffscreenBackend::PixelAt(int x, int y) const
{
    SDL_Surface& s = *state->surface;
    // Coordinates outside the picture give transparent black instead of reading beyond the pixel
    // memory.
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than width times 4. Pixel (3, 2) starts at 2 *
    // pitch + 12.
    const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
    uint32_t pixel = 0;
    // Copies the four bytes of the 32-bit format as one value, which SDL then splits into channels
    // by the surface's own format.
    SDL_memcpy(&pixel, row + static_cast<ptrdiff_t>(x) * 4, 4);
    Color c;
    SDL_GetRGBA(pixel, s.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::unique_ptr<Backend>
CreateOffscreenBackend(const Resources& resources,
                       const std::optional<std::filesystem::path>& fontMemo)
{
    return std::make_unique<OffscreenBackend>(resources, fontMemo);
}

std::unique_ptr<Backend> CreateOffscreenBackend()
{
    // No font memo is passed on, so the font is looked up directly.
    return CreateOffscreenBackend(Engine::Current().GetResources());
}

} // namespace engine
