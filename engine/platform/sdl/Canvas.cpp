#include "engine/platform/sdl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

Canvas::Canvas(SDL_Renderer& renderer, FontLibrary& fonts, const Resources& resources)
    : renderer(renderer), fonts(fonts), metrics(fonts), texts(renderer, fonts, stats),
      pictures(renderer, resources, stats)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&renderer, &w, &h);
    SetOutputSize(w, h);
}

void Canvas::SetOutputSize(int width, int height)
{
    box = Letterbox({720, 1280}, {static_cast<float>(width), static_cast<float>(height)});
    metrics.SetScale(box.Scale());
}

void Canvas::Draw(const DrawList& frame)
{
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, frame.clear.r, frame.clear.g, frame.clear.b, 255);
    SDL_RenderClear(&renderer);
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
    clips.assign(1, Snap(box.CanvasPixels()));
    ApplyClip();
    for (const DrawCommand& command : frame.commands) {
        if (const auto* push = std::get_if<PushClipCommand>(&command)) {
            PushClip(push->rect);
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(command)) {
            PopClip();
            continue;
        }
        if (clips.back().w == 0 || clips.back().h == 0) continue;
        if (const auto* fill = std::get_if<FillRectCommand>(&command))
            Fill(*fill);
        else if (const auto* image = std::get_if<ImageCommand>(&command))
            Picture(*image);
        else if (const auto* text = std::get_if<TextCommand>(&command))
            Text(*text);
    }
    texts.EndFrame();
    ++stats.framesDrawn;
}

void Canvas::ForgetTextures()
{
    texts.Clear();
    pictures.Clear();
}

void Canvas::Fill(const FillRectCommand& command)
{
    if (command.color.a == 0) return;
    const Rect pixels = box.ToPixels(command.rect);
    const float radius = command.radius * box.Scale();
    if (radius >= 0.5f) {
        RoundedShape(pixels, radius, command.color, nullptr);
        return;
    }
    const SDL_Rect r = Snap(pixels);
    SDL_SetRenderDrawColor(&renderer, command.color.r, command.color.g, command.color.b,
                           command.color.a);
    SDL_RenderFillRect(&renderer, &r);
}

void Canvas::Picture(const ImageCommand& command)
{
    if (command.tint.a == 0) return;
    const Rect pixels = box.ToPixels(command.rect);
    const SDL_Rect r = Snap(pixels);
    const int radius = static_cast<int>(std::lround(command.radius * box.Scale()));
    // NOTE: SDL's software renderer draws pairs of textured triangles that form a
    // rectangle as a copy of a whole-texel source rectangle, so a picture cut into
    // triangles shows ragged seams. A rounded picture is therefore made once at its pixel
    // size with its corners in the alpha channel, and copied like any other.
    SDL_Texture* texture = radius > 0 ? pictures.Rounded(command.picture, r.w, r.h, radius)
                                      : pictures.Get(command.picture);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, command.tint.r, command.tint.g, command.tint.b);
    SDL_SetTextureAlphaMod(texture, command.tint.a);
    SDL_RenderCopy(&renderer, texture, nullptr, &r);
}

void Canvas::Text(const TextCommand& command)
{
    if (command.color.a == 0 || command.text.empty()) return;
    const int size = metrics.PixelSize(command.fontSize);
    const TextCache::Run& run = texts.Get(command.text, size, command.color);
    if (!run.texture) return;
    const Vec2 origin = box.ToPixels(command.origin);
    // The run is as tall as the font; the line box adds the leading, shared above and below.
    const float leading = static_cast<float>(fonts.LineSkipPixels(size) - run.h) / 2;
    const SDL_Rect r{static_cast<int>(std::lround(origin.x)),
                     static_cast<int>(std::lround(origin.y + leading)), run.w, run.h};
    SDL_SetTextureAlphaMod(run.texture, command.color.a);
    SDL_RenderCopy(&renderer, run.texture, nullptr, &r);
}

void Canvas::PushClip(const Rect& rect)
{
    clips.push_back(Intersect(clips.back(), Snap(box.ToPixels(rect))));
    ApplyClip();
}

void Canvas::PopClip()
{
    // The outermost clip is the canvas itself; an unbalanced pop must not lift it.
    if (clips.size() > 1) clips.pop_back();
    ApplyClip();
}

void Canvas::ApplyClip()
{
    // NOTE: SDL treats an empty clip rectangle as no clipping at all, so an empty clip is
    // never handed to it; Draw skips commands while the innermost clip is empty.
    const SDL_Rect& r = clips.back();
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(&renderer, &r);
}

void Canvas::RoundedShape(const Rect& r, float radius, Color color, SDL_Texture* texture)
{
    radius = std::min({radius, r.w / 2, r.h / 2});
    const int segments = std::clamp(static_cast<int>(radius / 3) + 3, 3, 16);
    const SDL_Color solid{color.r, color.g, color.b, color.a};
    const SDL_Color clear{color.r, color.g, color.b, 0};
    auto vertex = [&](float x, float y, SDL_Color c) {
        const float u = std::clamp((x - r.x) / r.w, 0.0f, 1.0f);
        const float v = std::clamp((y - r.y) / r.h, 0.0f, 1.0f);
        return SDL_Vertex{{x, y}, c, {u, v}};
    };
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    const float inner = std::max(0.0f, radius - 0.5f), outer = radius + 0.5f;
    vertices.clear();
    indices.clear();
    vertices.push_back(vertex(r.x + r.w / 2, r.y + r.h / 2, solid));
    const int ring = 4 * (segments + 1);
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = static_cast<float>(std::numbers::pi) *
                                (1.0f + 0.5f * corner + 0.5f * static_cast<float>(i) / segments);
            const float dx = std::cos(angle), dy = std::sin(angle);
            const Vec2 c = centres[corner];
            vertices.push_back(vertex(c.x + dx * inner, c.y + dy * inner, solid));
            vertices.push_back(vertex(c.x + dx * outer, c.y + dy * outer, clear));
        }
    }
    for (int i = 0; i < ring; ++i) {
        const int in0 = 1 + 2 * i, out0 = in0 + 1;
        const int in1 = 1 + 2 * ((i + 1) % ring), out1 = in1 + 1;
        indices.insert(indices.end(), {0, in0, in1, in0, out0, out1, in0, out1, in1});
    }
    SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

} // namespace engine
