#pragma once

#include "engine/platform/sdl/CornerCache.h"
#include "engine/platform/sdl/FontLibrary.h"
#include "engine/platform/sdl/PictureCache.h"
#include "engine/platform/sdl/RenderStats.h"
#include "engine/platform/sdl/SdlTextMetrics.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PaintCommands.h"

#include <SDL.h>

#include <vector>

namespace engine {

// Paints a DrawList onto an SDL renderer: the canvas letterboxed into the output, shapes
// and pictures in output pixels, text rasterised at the output's pixel size (a scaled
// subtree's text is that raster stretched, so scaling never rasterises text). The window
// and the off-screen renderer both draw through it, so their pictures agree.
class FramePainter {
public:
    FramePainter(SDL_Renderer& renderer, FontLibrary& fonts, const Resources& resources);

    // The renderer's output changed size (resize, HiDPI, fullscreen).
    void SetOutputSize(int width, int height);
    const Letterbox& Box() const { return box; }
    SdlTextMetrics& Metrics() { return metrics; }
    RenderStats& Stats() { return stats; }
    // Clears and paints `frame`; presenting is the caller's.
    void Draw(const DrawList& frame);
    // The renderer lost its textures.
    void ForgetTextures();

private:
    void Fill(const FillRectCommand& command, const PaintScale& scale);
    void Picture(const ImageCommand& command, const PaintScale& scale);
    void Text(const TextCommand& command, const PaintScale& scale);
    void PushClip(const Rect& rect);
    void PopClip();
    bool ClipIsEmpty() const { return clips.back().w == 0 || clips.back().h == 0; }
    void ApplyClip();
    template <class Painter> friend void PaintCommands(const DrawList& frame, Painter& painter);
    // A filled rectangle with smooth corners of `radius` pixels, in the draw colour.
    void RoundedFill(const SDL_Rect& pixels, int radius, Color color);

    SDL_Renderer& renderer;
    FontLibrary& fonts;
    SdlTextMetrics metrics;
    RenderStats stats;
    TextCache texts;
    PictureCache pictures;
    CornerCache corners;
    Letterbox box;
    std::vector<SDL_Rect> clips; // the innermost last; w or h 0 means nothing shows
};

} // namespace engine
