#include "engine/platform/sdl/FramePainter.h"

#include "engine/render/CanvasSize.h"
#include "engine/render/PaintCommands.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Edges snap to whole pixels so that abutting rectangles neither overlap nor gap.
SDL_Rect Snap(const Rect& r)
{
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

} // namespace

FramePainter::FramePainter(SDL_Renderer& renderer, FontLibrary& fonts, const Resources& resources)
    : renderer(renderer), fonts(fonts), metrics(fonts), texts(renderer, fonts, stats),
      pictures(renderer, resources, stats), corners(renderer)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    SetOutputSize(w, h);
}

void FramePainter::SetOutputSize(int width, int height)
{
    box = Letterbox(CanvasSize, {static_cast<float>(width), static_cast<float>(height)});
    metrics.SetScale(box.Scale());
}

void FramePainter::Draw(const DrawList& frame)
{
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, frame.clear.r, frame.clear.g, frame.clear.b, 255);
    SDL_RenderClear(&renderer);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    clips.assign(1, Snap(box.CanvasPixels()));
    ApplyClip();
    PaintCommands(frame, *this);
    texts.EndFrame();
    ++stats.framesDrawn;
}

void FramePainter::ForgetTextures()
{
    texts.Clear();
    pictures.Clear();
    corners.Clear();
}

void FramePainter::Fill(const FillRectCommand& command, const PaintScale& scale)
{
    if (command.color.a == 0) return;
    const SDL_Rect r = Snap(box.ToPixels(scale.Apply(command.rect)));
    // Opaque fills need no blending; the software renderer then fills at memory speed.
    SDL_SetRenderDrawBlendMode(&renderer,
                               command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, command.color.r, command.color.g, command.color.b,
                           command.color.a);
    RoundedFill(r, static_cast<int>(std::lround(command.radius * scale.scale * box.Scale())),
                command.color);
}

void FramePainter::Picture(const ImageCommand& command, const PaintScale& scale)
{
    if (command.tint.a == 0) return;
    const SDL_Rect r = Snap(box.ToPixels(scale.Apply(command.rect)));
    const int radius = static_cast<int>(std::lround(command.radius * box.Scale()));
    // NOTE: SDL's software renderer draws pairs of textured triangles that form a
    // rectangle as a copy of a whole-texel source rectangle, so a picture cut into
    // triangles shows ragged seams. A rounded picture is therefore made once at its pixel
    // size with its corners in the alpha channel, and copied like any other; a scaled one
    // is that copy stretched, so a scale changing every frame makes no new pictures.
    const SDL_Rect size = scale.scale == 1 ? r : Snap(box.ToPixels(command.rect));
    SDL_Texture* texture = radius > 0 ? pictures.Rounded(command.picture, size.w, size.h, radius)
                                      : pictures.Get(command.picture);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(texture, command.tint.a);
    SDL_RenderCopy(&renderer, texture, nullptr, &r);
}

void FramePainter::Text(const TextCommand& command, const PaintScale& scale)
{
    if (command.color.a == 0 || command.text.empty()) return;
    const int size = metrics.PixelSize(command.fontSize);
    const TextCache::Run& run = texts.Get(command.text, size, command.color);
    if (!run.texture) return;
    const Vec2 origin = box.ToPixels(scale.Apply(command.origin));
    // The run is as tall as the font; the line box adds the leading, shared above and below.
    const float leading = static_cast<float>(fonts.LineSkipPixels(size) - run.h) / 2;
    const float s = scale.scale;
    const SDL_Rect r{static_cast<int>(std::lround(origin.x)),
                     static_cast<int>(std::lround(origin.y + leading * s)),
                     static_cast<int>(std::lround(static_cast<float>(run.w) * s)),
                     static_cast<int>(std::lround(static_cast<float>(run.h) * s))};
    SDL_SetTextureAlphaMod(run.texture, command.color.a);
    SDL_RenderCopy(&renderer, run.texture, nullptr, &r);
}

void FramePainter::PushClip(const Rect& rect)
{
    clips.push_back(Intersect(clips.back(), Snap(box.ToPixels(rect))));
    ApplyClip();
}

void FramePainter::PopClip()
{
    // The outermost clip is the canvas itself; an unbalanced pop must not lift it.
    if (clips.size() > 1) clips.pop_back();
    ApplyClip();
}

void FramePainter::ApplyClip()
{
    // NOTE: SDL treats an empty clip rectangle as no clipping at all, so an empty clip is
    // never handed to it; Draw skips commands while the innermost clip is empty.
    const SDL_Rect& r = clips.back();
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(&renderer, &r);
}

void FramePainter::RoundedFill(const SDL_Rect& r, int radius, Color color)
{
    // Four corners copied from a cached disc, three plain rectangles between them. None
    // overlap, so a translucent fill has one alpha all over. (Triangles through
    // SDL_RenderGeometry cost the software renderer several times as much for the same
    // picture: about 14 ms for a main screen against under 2.)
    radius = std::min({radius, r.w / 2, r.h / 2});
    SDL_Texture* disc = radius > 0 ? corners.Get(radius) : nullptr;
    if (!disc) {
        SDL_RenderFillRect(&renderer, &r);
        return;
    }
    SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(disc, color.a);
    const int x1 = r.x + r.w - radius, y1 = r.y + r.h - radius;
    const SDL_Rect quarters[4][2] = {
        {{0, 0, radius, radius}, {r.x, r.y, radius, radius}},
        {{radius, 0, radius, radius}, {x1, r.y, radius, radius}},
        {{0, radius, radius, radius}, {r.x, y1, radius, radius}},
        {{radius, radius, radius, radius}, {x1, y1, radius, radius}},
    };
    for (const auto& [from, to] : quarters)
        SDL_RenderCopy(&renderer, disc, &from, &to);
    const SDL_Rect bands[3] = {{r.x + radius, r.y, r.w - 2 * radius, radius},
                               {r.x, r.y + radius, r.w, r.h - 2 * radius},
                               {r.x + radius, y1, r.w - 2 * radius, radius}};
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(&renderer, &band);
}

} // namespace engine
