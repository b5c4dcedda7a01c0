#include "engine/ui/TextBase.h"

#include "engine/core/TypeRegistry.h"

#include <limits>

namespace engine {

void TextBase::SetAlignmentName(std::string name)
{
    const auto parsed = ParseTextAlign(name);
    if (!parsed) throw PropertyError("unknown text alignment '" + name + "'");
    alignment = *parsed;
}

void TextBase::Draw(UIDrawContext& context) const
{
    std::vector<TextSpan> spans = ParseColorTags(text, color, richText);
    for (TextSpan& span : spans)
        span.color = context.Fade(span.color);
    const float width = wrap ? context.rect.w : std::numeric_limits<float>::infinity();
    const auto lines = WrapText(spans, fontSize, width, context.metrics);
    DrawTextLines(lines, context.rect, alignment, fontSize, context.metrics, context.list);
}

} // namespace engine
