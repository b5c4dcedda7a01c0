/*
 * Registers Text and RichText under the same property names through one shared template, so a
 * field added there reaches both widgets.
 */
#include "engine/ui/Text.h"
#include "engine/ui/RichText.h"

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Alignment goes through a setter because resources hold it as a name, which SetAlignmentName
// parses, throwing PropertyError for an unknown one. The other properties are written straight
// into their members.
template <class T> void DescribeText(ComponentTypeBuilder<T>& t)
{
    // The members live on TextBase; the registry wants them as members of T.
    t.Field("text", static_cast<std::string T::*>(&TextBase::text))
        .Field("fontSize", static_cast<float T::*>(&TextBase::fontSize))
        .Field("minFontSize", static_cast<float T::*>(&TextBase::minFontSize))
        .Field("color", static_cast<Color T::*>(&TextBase::color))
        .Setter("alignment", static_cast<void (T::*)(std::string)>(&TextBase::SetAlignmentName))
        .Field("wrap", static_cast<bool T::*>(&TextBase::wrap))
        .Field("richText", static_cast<bool T::*>(&TextBase::richText))
        .Field("raycastTarget", static_cast<bool T::*>(&TextBase::raycastTarget))
        .Field("literal", static_cast<bool T::*>(&TextBase::literal));
}

} // namespace

ENGINE_REGISTER_COMPONENT(Text, [](auto& t) { DescribeText(t); });
ENGINE_REGISTER_COMPONENT(RichText, [](auto& t) { DescribeText(t); });

} // namespace engine
