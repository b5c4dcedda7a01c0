/*
 * Lays text out in three stages that callers chain. ParseColorTags turns markup into coloured
 * spans; WrapText explodes the spans into measured glyphs, cuts each paragraph into lines and
 * regroups the glyphs into spans; DrawTextLines places the lines in a box as text commands.
 * Between glyphs and lines everything is an index into one glyph vector, with half-open ranges, so
 * a line is known by its start and ends where the next one starts. Give WrapText and DrawTextLines
 * the same font size and metrics: alignment uses the widths stored while wrapping, and the pen
 * moves by widths measured while drawing.
 */
#include "engine/render/TextLayout.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::string_view CloseTag = "</color>";

// Decides only where lines may break and what counts as an orphan; the width of a glyph comes from
// TextMetrics.
bool IsWide(uint32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool IsClosingPunctuation(uint32_t cp)
{
    static constexpr std::array<uint32_t, 27> marks{
        0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x3001, 0xFF1B, 0xFF1A,
        0x300F, 0x3011, 0x300B, 0x3009, 0x201D, 0x2019, 0x2026, 0xFF0E, 0x3015,
        0xFF3D, 0xFF5D, ',',    '.',    '!',    '?',    ')',    ';',    ':'};
    return std::find(marks.begin(), marks.end(), cp) != marks.end();
}

bool IsOpeningPunctuation(uint32_t cp)
{
    static constexpr std::array<uint32_t, 11> marks{0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008,
                                                    0x201C, 0x2018, 0x3014, 0xFF3B, '('};
    return std::find(marks.begin(), marks.end(), cp) != marks.end();
}

bool IsSpace(uint32_t cp)
{
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// May a line break fall between `before` and `after`?
bool BreakAllowed(uint32_t before, uint32_t after)
{
    // Tested first, so punctuation overrides the rules below: in "a )" no break is allowed before
    // the bracket, although a space precedes it.
    if (IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    // A run of spaces offers its break after the last space only, so the whole run stays on the
    // earlier line.
    if (IsSpace(before)) return !IsSpace(after);
    return IsWide(before) || IsWide(after);
}

// Writes `out` only on success. Names match in lower case only, while hex digits may be in either
// case.
bool ParseColorValue(std::string_view value, Color& out)
{
    // "red" is the reports' colour for what they cost the player, so it is a red that
    // still reads at 4.5:1 on the light dialogs, not the pure red that does not.
    static constexpr std::array<std::pair<std::string_view, Color>, 12> named{{
        {"red", {198, 40, 40, 255}},
        {"green", {0, 128, 0, 255}},
        {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"white", {255, 255, 255, 255}},
        {"black", {0, 0, 0, 255}},
        {"orange", {255, 165, 0, 255}},
        {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},
        {"cyan", {0, 255, 255, 255}},
        {"magenta", {255, 0, 255, 255}},
        {"lime", {0, 255, 0, 255}},
    }};
    for (const auto& [name, color] : named)
        if (value == name) return out = color, true;
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
    // Alpha starts opaque because a seven-character value never reaches the fourth channel.
    uint8_t channels[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i, which skips the '#'. "#FF8000" is read at i
    // = 0, 2 and 4 and gives 255, 128, 0 with alpha 255.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        unsigned v = 0;
        for (char ch : value.substr(i + 1, 2)) {
            v <<= 4;
            if (ch >= '0' && ch <= '9')
                v |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                v |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                v |= static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
        }
        channels[i / 2] = static_cast<uint8_t>(v);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

struct Tag {
    size_t length = 0; // 0: not a tag here
    bool opens = false;
    Color color;
};

// Reads the tag starting exactly at `at`. A result of length 0 tells ParseColorTags to leave the
// '<' as ordinary text.
Tag ReadTag(std::string_view text, size_t at)
{
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(CloseTag)) return {CloseTag.size(), false, {}};
    constexpr std::string_view OpenTag = "<color=";
    if (!rest.starts_with(OpenTag)) return {};
    const size_t end = rest.find('>');
    if (end == std::string_view::npos) return {};
    std::string_view value = rest.substr(OpenTag.size(), end - OpenTag.size());
    // Quotes around the value are optional. The size check keeps a single quote mark from serving
    // as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    Color color;
    if (!ParseColorValue(value, color)) return {};
    // The length includes the '>': in "<color=red>" it is found at 10, so the tag is 11 long.
    return {end + 1, true, color};
}

// Joins text to the previous span when the colour is the same, so MakeLine can add glyphs one by
// one and still end up with one span per colour run.
void Append(std::vector<TextSpan>& spans, std::string_view text, Color color)
{
    if (text.empty()) return;
    if (!spans.empty() && spans.back().color == color)
        spans.back().text += text;
    else
        spans.push_back({std::string(text), color});
}

// One character of the text with its colour and width.
struct Glyph {
    std::string text;
    uint32_t cp;
    Color color;
    float width;
};

// Flattens the spans so that breaking can ignore colour borders. Each character is measured alone;
// a newline gets no width because it only separates paragraphs.
std::vector<Glyph> ToGlyphs(const std::vector<TextSpan>& spans, float fontSize, TextMetrics& m)
{
    std::vector<Glyph> glyphs;
    for (const TextSpan& span : spans)
        for (std::string& c : SplitCodePoints(span.text)) {
            const uint32_t cp = Utf8::CodePoint(c);
            const float w = cp == '\n' ? 0 : m.Width(c, fontSize);
            glyphs.push_back({std::move(c), cp, span.color, w});
        }
    return glyphs;
}

// Trailing spaces are neither drawn nor counted, so they don't shift centred or right-aligned
// lines. Leading spaces are kept. A range of nothing but spaces becomes a line with no spans and
// width 0.
TextLine MakeLine(const std::vector<Glyph>& glyphs, size_t from, size_t to)
{
    while (to > from && IsSpace(glyphs[to - 1].cp))
        --to;
    TextLine line;
    std::vector<TextSpan>& spans = line.spans;
    for (size_t i = from; i < to; ++i) {
        Append(spans, glyphs[i].text, glyphs[i].color);
        line.width += glyphs[i].width;
    }
    return line;
}

// Characters that count as words on a line: not spaces, not punctuation.
size_t Letters(const std::vector<Glyph>& glyphs, size_t from, size_t to)
{
    size_t n = 0;
    for (size_t i = from; i < to; ++i) {
        const uint32_t cp = glyphs[i].cp;
        if (!IsSpace(cp) && !IsClosingPunctuation(cp) && !IsOpeningPunctuation(cp)) ++n;
    }
    return n;
}

// Trims as MakeLine does, so AvoidOrphan tests the width the finished line would have.
float LineWidth(const std::vector<Glyph>& glyphs, size_t from, size_t to)
{
    while (to > from && IsSpace(glyphs[to - 1].cp))
        --to;
    float width = 0;
    for (size_t i = from; i < to; ++i)
        width += glyphs[i].width;
    return width;
}

// A paragraph whose last line holds one lone Chinese character reads as if something was
// cut off: the line before gives up its last break's worth, when the two still fit.
void AvoidOrphan(const std::vector<Glyph>& glyphs, std::vector<size_t>& starts, size_t to,
                 float maxWidth)
{
    if (starts.size() < 2) return;
    const size_t last = starts.back(), previous = starts[starts.size() - 2];
    if (Letters(glyphs, last, to) != 1) return;
    bool wide = false;
    // The lone letter itself must be wide: a last line of "a" is left alone, and wide punctuation
    // beside it doesn't count.
    for (size_t i = last; i < to; ++i)
        wide = wide || (IsWide(glyphs[i].cp) && Letters(glyphs, i, i + 1) == 1);
    if (!wide) return;
    // Only the nearest earlier break is tried, since going further back would make the last line
    // longer and the previous one shorter. Five wide characters in a box of four break as 4 + 1; b
    // = 3 turns that into 3 + 2. Starts strictly increase, so `last - 1` cannot wrap below zero.
    for (size_t b = last - 1; b > previous; --b) {
        if (!BreakAllowed(glyphs[b - 1].cp, glyphs[b].cp)) continue;
        if (LineWidth(glyphs, b, to) > maxWidth) return;
        if (Letters(glyphs, previous, b) < 2) return;
        starts.back() = b;
        return;
    }
}

// Where each line of the paragraph glyphs[from, to) starts.
std::vector<size_t> BreakParagraph(const std::vector<Glyph>& glyphs, size_t from, size_t to,
                                   float maxWidth)
{
    // The first start is there even for an empty paragraph, which is how a blank line keeps its
    // height.
    std::vector<size_t> starts{from};
    size_t start = from;
    float width = 0;
    size_t lastBreak = 0; // a break allowed before this glyph; 0: none on this line
    for (size_t i = from; i < to; ++i) {
        if (i > start && BreakAllowed(glyphs[i - 1].cp, glyphs[i].cp)) lastBreak = i;
        // Requiring i > start gives every line at least one glyph, even one wider than the box;
        // without it the cutting could not advance.
        const bool overflows = width + glyphs[i].width > maxWidth && i > start;
        // A space past the edge doesn't cut the line: it stays and MakeLine trims it. Its width
        // still counts, so the next visible glyph triggers the cut.
        if (overflows && !IsSpace(glyphs[i].cp)) {
            // Goes back to the latest break, or cuts inside the word when there is none. With one
            // unit per glyph and a width of 5, "ab cdef" overflows at 'e' (i = 5) and cuts at 3,
            // giving "ab" and "cdef".
            size_t cut = lastBreak > start ? lastBreak : i;
            // Closing punctuation with no earlier break hangs at the end of this line.
            if (cut == i && IsClosingPunctuation(glyphs[i].cp)) cut = i + 1;
            // Punctuation hung at the very end leaves no empty line after it.
            if (cut == to) break;
            starts.push_back(cut);
            // Forgetting lastBreak loses nothing, as it was the latest break and none lies after
            // the cut. The glyphs from the cut up to i have already been passed, so their widths
            // are added again for the new line.
            start = cut, lastBreak = 0, width = 0;
            for (size_t k = start; k < i; ++k)
                width += glyphs[k].width;
            // The hung glyph belongs to the line just ended and must not add to the width of the
            // next.
            if (cut == i + 1) continue;
        }
        width += glyphs[i].width;
    }
    AvoidOrphan(glyphs, starts, to, maxWidth);
    return starts;
}

} // namespace

std::optional<TextAlign> ParseTextAlign(std::string_view name)
{
    // The order must match TextAlign, because the index found is cast to the enum.
    static constexpr std::array<std::string_view, 9> names{
        "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "MiddleCenter",
        "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<TextAlign>(i);
    return std::nullopt;
}

std::vector<std::string> SplitCodePoints(std::string_view utf8)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        // At least one byte is taken, so a length of 0 for a malformed sequence cannot stall the
        // loop.
        const size_t n = std::max<size_t>(Utf8::WellFormedLength(utf8, i), 1);
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

size_t CountCodePoints(std::string_view utf8)
{
    return SplitCodePoints(utf8).size();
}

std::vector<TextSpan> ParseColorTags(std::string_view text, Color base, bool richText)
{
    std::vector<TextSpan> spans;
    if (!richText) {
        Append(spans, text, base);
        return spans;
    }
    // The base colour stays at the bottom and is never popped; a closing tag that finds only it is
    // kept as text. An opening tag that is never closed colours everything after it.
    std::vector<Color> stack{base};
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const Tag tag = ReadTag(text, i);
        if (tag.length == 0 || (!tag.opens && stack.size() == 1)) continue;
        Append(spans, text.substr(plainFrom, i - plainFrom), stack.back());
        if (tag.opens)
            stack.push_back(tag.color);
        else
            stack.pop_back();
        // Stops on the tag's last character because the loop adds one. In "a<color=red>b", i goes
        // from 1 to 11 and plain text resumes at 12.
        i += tag.length - 1;
        plainFrom = i + 1;
    }
    Append(spans, text.substr(plainFrom), stack.back());
    return spans;
}

std::string StripColorTags(std::string_view text)
{
    // Using the same parser keeps this in step with what is drawn: whatever ParseColorTags leaves
    // as text stays here too.
    std::string out;
    for (const TextSpan& span : ParseColorTags(text, {}, true))
        out += span.text;
    return out;
}

std::vector<TextLine> WrapText(const std::vector<TextSpan>& spans, float fontSize, float maxWidth,
                               TextMetrics& metrics)
{
    const std::vector<Glyph> glyphs = ToGlyphs(spans, fontSize, metrics);
    std::vector<TextLine> lines;
    size_t from = 0;
    // Runs one past the end to flush the last paragraph. "a\n" therefore gives "a" and an empty
    // line, and empty text gives one empty line.
    for (size_t i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs[i].cp != '\n') continue;
        const std::vector<size_t> starts = BreakParagraph(glyphs, from, i, maxWidth);
        for (size_t k = 0; k < starts.size(); ++k)
            lines.push_back(MakeLine(glyphs, starts[k], k + 1 < starts.size() ? starts[k + 1] : i));
        from = i + 1;
    }
    return lines;
}

void DrawTextLines(const std::vector<TextLine>& lines, Rect box, TextAlign align, float fontSize,
                   TextMetrics& metrics, DrawList& list)
{
    // Relies on the enum running row by row in threes: BottomCenter is 7, so column 1 and row 2.
    const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    const float lineHeight = metrics.LineHeight(fontSize);
    const float total = lineHeight * static_cast<float>(lines.size());
    // The row takes none, half or all of the free height. When the lines are taller than the box
    // that space is negative, so middle text spills over both edges and bottom text over the top.
    float y = box.y + (box.h - total) * 0.5f * static_cast<float>(row);
    for (const TextLine& line : lines) {
        float x = box.x + (box.w - line.width) * 0.5f * static_cast<float>(column);
        for (const TextSpan& span : line.spans) {
            list.Add(TextCommand{{x, y}, span.text, fontSize, span.color});
            x += metrics.Width(span.text, fontSize);
        }
        y += lineHeight;
    }
}

} // namespace engine
