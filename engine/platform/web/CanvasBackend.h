#pragma once

// Draws frames on the page's <canvas id="canvas"> through its 2D context. The canvas's
// backing store is its CSS size times the device's pixel ratio, so text and edges are
// sharp on a phone; the 720-wide canvas (1280 tall, or taller to match a tall phone's
// box) is letterboxed inside it and the bars
// take the frame's clear colour. Text is measured and drawn by the browser in the
// device's CJK font (through a stack of common ones), at the output's pixel size.

#include "engine/platform/Backend.h"
#include "engine/platform/web/CanvasTextMetrics.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PaintCommands.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <vector>

namespace engine {

class CanvasBackend : public Backend {
public:
    explicit CanvasBackend(const Resources& resources);

    TextMetrics& Metrics() override { return metrics; }
    // Draws unless the frame is the one already on the canvas.
    void Present(const DrawList& frame) override;
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override;
    // Frames come from the browser's events, never from waiting.
    bool WaitEvents(double, const EventSink&) override { return true; }
    // Places the hidden input element over the caret and focuses it, or blurs it.
    void SetTextInputArea(std::optional<Rect> caret) override;
    // The element then covers the whole field, its own caret where the field's is.
    void SetTextInputField(std::optional<Rect> field) override { textField = field; }
    void SetTextInputDigits(bool digits) override;
    void KeepStoredData() override;
    bool PrefersReducedMotion() const override;
    void Vibrate(int milliseconds) override;
    bool CanShare() const override;
    void Share(const std::string& text) override;
    std::vector<std::string> PreferredLanguages() const override;

    // Re-reads the canvas's CSS size and pixel ratio; true if the backing store changed.
    // Text is drawn no smaller than ReadableCss on the screen, a number squeezed into its
    // box no smaller than SqueezedCss, up to the floor the layouts are made to hold.
    bool Resize();
    // The canvas to lay out on at the current size: 720 wide, as tall as the page's box.
    Vec2 Canvas() const { return canvas; }
    // Height over width of the tallest canvas.
    static constexpr float TallestShape = 2.4f;
    // A length in CSS pixels as reference-canvas units at the current fit.
    float CssToCanvas(float css) const { return css * pixelsPerCss / box.Scale(); }

    // The smallest a touch target may come out on the screen, in CSS pixels (about what a
    // phone's own interface uses for its controls).
    static constexpr float FingerCss = 48;
    // The smallest body text and squeezed number on the screen, in CSS pixels (what a
    // phone's own interface uses for body text and for its smallest labels).
    static constexpr float ReadableCss = 14;
    static constexpr float SqueezedCss = 12;
    // In canvas units, the floor every box of the layouts holds text at in every language:
    // 14 and 12 CSS px on a 360 px wide phone. A narrower phone shows the same layout
    // smaller rather than have texts run past their boxes.
    static constexpr float LaidOutReadable = 28;
    static constexpr float LaidOutSqueezed = 24;
    // A point in CSS pixels from the canvas's top-left corner, on the reference canvas.
    Vec2 ToCanvas(Vec2 css) const;
    Vec2 ToCss(Vec2 canvas) const;
    // The next Present draws even an unchanged frame (a picture finished loading).
    void Invalidate() { invalid = true; }
    int64_t FramesDrawn() const { return framesDrawn; }

private:
    void Draw(const DrawList& frame);
    void Fill(const FillRectCommand& command, const PaintScale& scale);
    void Picture(const ImageCommand& command, const PaintScale& scale);
    void Text(const TextCommand& command, const PaintScale& scale);
    void PushClip(const Rect& rect);
    void PopClip();
    bool ClipIsEmpty() const { return clips.back().w == 0 || clips.back().h == 0; }
    void ApplyClip();
    template <class Painter> friend void PaintCommands(const DrawList& frame, Painter& painter);

    const Resources& resources;
    CanvasTextMetrics metrics;
    Letterbox box;
    Vec2 canvas = CanvasSize;
    float pixelsPerCss = 1;
    std::optional<Rect> caret;
    std::optional<Rect> textField;
    DrawList shown;
    std::vector<Rect> clips; // in pixels, each inside the one before
    bool invalid = true;
    int64_t framesDrawn = 0;
};

} // namespace engine
