#pragma once

// Turns a widget's text into lines of coloured runs, ready to draw.
//   1. Colour tags are read: "<color=red>" ... "</color>" and "<color=#RRGGBB[AA]>"
//      nest; an unknown or unclosed tag is shown as plain text.
//   2. The text is cut into lines no wider than the box: Chinese (and other wide)
//      characters break between any two of them, Latin text only after spaces, and
//      closing punctuation ("，。！？）」" and the like) never starts a line; opening
//      punctuation stays with what follows it. A word wider than the box is cut
//      between characters. "\n" always breaks.
//   3. Lines are aligned inside the box.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign : uint8_t {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// "TopLeft" ... "BottomRight"; none for anything else.
std::optional<TextAlign> ParseTextAlign(std::string_view name);

struct TextSpan {
    std::string text; // UTF-8
    Color color;
};

struct TextLine {
    std::vector<TextSpan> spans;
    float width = 0;
};

// The spans of `text` with its colour tags applied to `base` (or the text as one span).
std::vector<TextSpan> ParseColorTags(std::string_view text, Color base, bool richText);
// `text` without its colour tags, as the player reads it.
std::string StripColorTags(std::string_view text);

// Breaks the spans into lines of at most `maxWidth` (infinity: only at "\n").
std::vector<TextLine> WrapText(const std::vector<TextSpan>& spans, float fontSize, float maxWidth,
                               TextMetrics& metrics);

// Appends the commands drawing `lines` aligned in `box`.
void DrawTextLines(const std::vector<TextLine>& lines, Rect box, TextAlign align, float fontSize,
                   TextMetrics& metrics, DrawList& list);

// Code points of UTF-8 text, and back; invalid bytes count as one code point each.
std::vector<std::string> SplitCodePoints(std::string_view utf8);
size_t CountCodePoints(std::string_view utf8);

} // namespace engine
