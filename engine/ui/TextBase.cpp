#include "engine/ui/TextBase.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/text/Localization.h"

#include <algorithm>
#include <limits>

namespace engine {

void TextBase::SetAlignmentName(std::string name)
{
    const auto parsed = ParseTextAlign(name);
    if (!parsed) throw PropertyError("unknown text alignment '" + name + "'");
    alignment = *parsed;
}

namespace {

float WidestLine(const std::string& text, float fontSize, TextMetrics& metrics)
{
    const auto spans = ParseColorTags(text, Color{}, true);
    float widest = 0;
    for (const TextLine& line :
         WrapText(spans, fontSize, std::numeric_limits<float>::infinity(), metrics))
        widest = std::max(widest, line.width);
    return widest;
}

} // namespace

// Text width scales with the font size, so one measurement at the full size gives the
// size that fits.
std::string TextBase::ShownText() const
{
    if (literal || !Engine::HasCurrent()) return text;
    return Engine::Current().Service<Localization>().Shown(text);
}

// Both sizes are first raised to what the output can show legibly: a text is set at
// least at the readable size, and a number squeezed into its box goes no smaller than
// the squeezable one.
float TextBase::FittedSize(TextMetrics& metrics, float boxWidth) const
{
    const float size = metrics.Readable(fontSize);
    const float smallest = metrics.Squeezable(minFontSize);
    if (wrap || minFontSize <= 0 || smallest >= size) return size;
    const float natural = WidestLine(ShownText(), size, metrics);
    if (natural <= boxWidth || natural <= 0) return size;
    return std::max(smallest, size * boxWidth / natural);
}

bool TextBase::Fits(TextMetrics& metrics, float boxWidth) const
{
    const float size = FittedSize(metrics, boxWidth);
    return WidestLine(ShownText(), size, metrics) <= boxWidth + 0.5f;
}

void TextBase::Draw(UIDrawContext& context) const
{
    std::vector<TextSpan> spans = ParseColorTags(ShownText(), color, richText);
    for (TextSpan& span : spans)
        span.color = context.Fade(span.color);
    const float width = wrap ? context.rect.w : std::numeric_limits<float>::infinity();
    const float size = FittedSize(context.metrics, context.rect.w);
    const auto lines = WrapText(spans, size, width, context.metrics);
    DrawTextLines(lines, context.rect, alignment, size, context.metrics, context.list);
}

} // namespace engine
