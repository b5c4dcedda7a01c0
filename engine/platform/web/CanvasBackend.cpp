#include "engine/platform/web/CanvasBackend.h"

#include "engine/core/Log.h"
#include "engine/render/DrawListEquality.h"
#include "engine/render/PaintCommands.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// The page's side of drawing lives in fortydays.post.js (Module.fortydaysCanvas); these
// are the calls into it. Colours travel packed as 0xRRGGBBAA.
// clang-format off
EM_JS(double, fd_canvas_css_width, (), { return Module.fortydaysCanvas.cssWidth(); });
EM_JS(double, fd_canvas_css_height, (), { return Module.fortydaysCanvas.cssHeight(); });
EM_JS(double, fd_canvas_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, fd_canvas_set_size, (int width, int height), {
    return Module.fortydaysCanvas.setSize(width, height);
});
EM_JS(void, fd_canvas_begin, (int color), { Module.fortydaysCanvas.begin(color >>> 0); });
EM_JS(void, fd_canvas_end, (), { Module.fortydaysCanvas.end(); });
EM_JS(void, fd_canvas_clip, (double x, double y, double w, double h), {
    Module.fortydaysCanvas.clip(x, y, w, h);
});
EM_JS(void, fd_canvas_fill, (double x, double y, double w, double h, double radius, int color), {
    Module.fortydaysCanvas.fill(x, y, w, h, radius, color >>> 0);
});
EM_JS(int, fd_canvas_picture, (const char* file, double x, double y, double w, double h,
                               double radius, int tint), {
    return Module.fortydaysCanvas.picture(UTF8ToString(file), x, y, w, h, radius, tint >>> 0);
});
EM_JS(void, fd_canvas_text, (const char* text, double x, double y, int pixels, double scale,
                            int color), {
    Module.fortydaysCanvas.text(UTF8ToString(text), x, y, pixels, scale, color >>> 0);
});
EM_JS(int, fd_canvas_save_png, (const char* file), {
    return Module.fortydaysCanvas.savePng(UTF8ToString(file));
});
EM_JS(void, fd_input_place,
      (int shown, double x, double y, double w, double h, double caretX), {
    Module.fortydaysInput.place(!!shown, x, y, w, h, caretX);
});
EM_JS(void, fd_input_digits, (int digits), { Module.fortydaysInput.digits(!!digits); });
EM_JS(void, fd_store_keep, (), { Module.fortydaysStore.keep(); });
EM_JS(void, fd_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, fd_can_share, (), { return !!(navigator.share || navigator.clipboard); });
// The share sheet where the browser has one (it needs the tap that asked, which this call
// is still inside), else the clipboard.
EM_JS(void, fd_share, (const char* utf8), {
    var text = UTF8ToString(utf8);
    var copy = function () {
        if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
    };
    if (navigator.share)
        navigator.share({ text: text }).catch(function (error) {
            if (!error || error.name !== 'AbortError') copy();
        });
    else
        copy();
});
// navigator.languages, best first, one a line (the older navigator.language alone where
// the list is missing); the caller frees the text.
EM_JS(char*, fd_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                  : [navigator.language || ""];
    const text = list.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, fd_reduced_motion, (), {
    return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
});
// clang-format on

namespace engine {
namespace {

// Shifts in uint32_t, as moving a large red value into the top bits of an int could overflow.
// Opaque red gives 0xFF0000FF, which is -16776961 as an int.
int Packed(Color c)
{
    return static_cast<int>((uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) |
                            uint32_t{c.a});
}

// Edges snap to whole pixels so that abutting rectangles neither overlap nor gap.
Rect Snap(const Rect& r)
{
    // Rounds both edges, not the width. Spans 10.4 to 20.6 and 20.6 to 30.8 become 10 to 21 and 21
    // to 31: widths differ, but the shared edge stays shared.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Rectangles that do not meet give zero width or height, never a negative one.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

// Sizes the canvas at once, so the letterbox and text scale are set before the first frame.
CanvasBackend::CanvasBackend(const Resources& resources) : resources(resources)
{
    Resize();
}

bool CanvasBackend::Resize()
{
    const double ratio = fd_canvas_pixel_ratio();
    const double cssW = fd_canvas_css_width(), cssH = fd_canvas_css_height();
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    pixelsPerCss = cssW > 0 ? static_cast<float>(w / cssW) : 1;
    const bool changed = fd_canvas_set_size(w, h) != 0;
    // A box taller than 9:16 (the page gives one on a tall phone) gets a taller canvas, up
    // to the tallest shape phones come in; anything else is letterboxed.
    const float tall = CanvasSize.x * static_cast<float>(h) / static_cast<float>(std::max(1, w));
    canvas = {CanvasSize.x, std::clamp(tall, CanvasSize.y, CanvasSize.x * TallestShape)};
    box = Letterbox(canvas, {static_cast<float>(w), static_cast<float>(h)});
    metrics.SetScale(box.Scale());
    metrics.SetSmallest(std::min(CssToCanvas(ReadableCss), LaidOutReadable),
                        std::min(CssToCanvas(SqueezedCss), LaidOutSqueezed));
    if (changed) {
        invalid = true;
        SetTextInputArea(caret);
    }
    return changed;
}

Vec2 CanvasBackend::ToCanvas(Vec2 css) const
{
    // The letterbox works in canvas pixels, so the CSS ratio is applied first here and last in
    // ToCss.
    return box.ToCanvas(css * pixelsPerCss);
}

Vec2 CanvasBackend::ToCss(Vec2 canvas) const
{
    return box.ToPixels(canvas) * (1 / pixelsPerCss);
}

void CanvasBackend::Present(const DrawList& frame)
{
    if (!invalid && SameDrawing(frame, shown)) return;
    Draw(frame);
    shown = frame;
    invalid = false;
    ++framesDrawn;
}

void CanvasBackend::Draw(const DrawList& frame)
{
    const DrawList& f = frame;
    fd_canvas_begin(Packed(f.clear));
    // Starts each frame with one clip, the letterboxed area, dropping any left pushed by the frame
    // before.
    clips.assign(1, Snap(box.CanvasPixels()));
    ApplyClip();
    PaintCommands(f, *this);
    fd_canvas_end();
}

void CanvasBackend::PushClip(const Rect& rect)
{
    // Intersecting with the current top means a nested clip can only narrow: 50 to 150 inside 0 to
    // 100 leaves 50 to 100.
    clips.push_back(Intersect(clips.back(), Snap(box.ToPixels(rect))));
    ApplyClip();
}

void CanvasBackend::PopClip()
{
    // The outermost clip is the canvas itself; an unbalanced pop must not lift it.
    if (clips.size() > 1) clips.pop_back();
    ApplyClip();
}

void CanvasBackend::ApplyClip()
{
    // Needs a non-empty stack, which Draw sets up and PopClip preserves.
    const Rect& r = clips.back();
    fd_canvas_clip(r.x, r.y, r.w, r.h);
}

void CanvasBackend::Fill(const FillRectCommand& command, const PaintScale& scale)
{
    if (command.color.a == 0) return;
    const Rect r = Snap(box.ToPixels(scale.Apply(command.rect)));
    // The radius takes both scales, as the rectangle does: 8 at paint scale 1.5 and letterbox
    // scale 0.5 becomes 6.
    fd_canvas_fill(r.x, r.y, r.w, r.h, std::round(command.radius * scale.scale * box.Scale()),
                   Packed(command.color));
}

void CanvasBackend::Picture(const ImageCommand& command, const PaintScale& scale)
{
    if (command.tint.a == 0) return;
    const auto file = resources.Find(command.picture, {".png"});
    // A picture that cannot be found is skipped without failing the frame.
    if (!file) return;
    const Rect r = Snap(box.ToPixels(scale.Apply(command.rect)));
    // A picture still loading draws nothing now; the page asks for a frame once it is in.
    fd_canvas_picture(file->c_str(), r.x, r.y, r.w, r.h,
                      std::round(command.radius * scale.scale * box.Scale()), Packed(command.tint));
}

// A scaled run is the same font size drawn through the context's transform, as the SDL
// painter stretches its raster: the line breaks and widths laid out for it still hold.
void CanvasBackend::Text(const TextCommand& command, const PaintScale& scale)
{
    if (command.color.a == 0 || command.text.empty()) return;
    const Vec2 origin = box.ToPixels(scale.Apply(command.origin));
    fd_canvas_text(command.text.c_str(), std::round(origin.x), std::round(origin.y),
                   metrics.PixelSize(command.fontSize), scale.scale, Packed(command.color));
}

bool CanvasBackend::SaveScreenshot(const std::filesystem::path& file)
{
    // Saves what the page's canvas holds without redrawing, so one frame must have been drawn
    // first.
    if (framesDrawn == 0) {
        LogError("no frame to write to " + file.string());
        return false;
    }
    if (!fd_canvas_save_png(file.c_str())) {
        LogError("cannot write the screenshot " + file.string());
        return false;
    }
    return true;
}

void CanvasBackend::SetTextInputDigits(bool digits)
{
    fd_input_digits(digits);
}

bool CanvasBackend::CanShare() const
{
    return fd_can_share() != 0;
}

void CanvasBackend::Share(const std::string& text)
{
    fd_share(text.c_str());
}

void CanvasBackend::Vibrate(int milliseconds)
{
    fd_vibrate(milliseconds);
}

bool CanvasBackend::PrefersReducedMotion() const
{
    return fd_reduced_motion() != 0;
}

std::vector<std::string> CanvasBackend::PreferredLanguages() const
{
    std::vector<std::string> out;
    char* text = fd_languages();
    std::string line;
    for (const char* c = text; *c; ++c) {
        if (*c != '\n') {
            line += *c;
            continue;
        }
        out.push_back(std::exchange(line, {}));
    }
    out.push_back(line);
    std::free(text);
    return out;
}

void CanvasBackend::KeepStoredData()
{
    fd_store_keep();
}

void CanvasBackend::SetTextInputArea(std::optional<Rect> area)
{
    caret = area;
    if (!area) {
        fd_input_place(0, 0, 0, 0, 0, 0);
        return;
    }
    // In CSS pixels from the canvas's corner, where the page places the element.
    const Rect c = box.ToPixels(*area);
    const Rect r = textField ? box.ToPixels(*textField) : c;
    fd_input_place(1, r.x / pixelsPerCss, r.y / pixelsPerCss, std::max(1.0f, r.w / pixelsPerCss),
                   std::max(1.0f, r.h / pixelsPerCss), c.x / pixelsPerCss);
}

} // namespace engine
