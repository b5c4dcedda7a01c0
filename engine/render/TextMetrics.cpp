#include "engine/render/TextMetrics.h"

#include <cstdint>

namespace engine {

float ApproximateTextMetrics::Width(std::string_view utf8, float fontSize)
{
    float width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three- and four-byte sequences are CJK, full-width forms and emoji: one em.
        width += length >= 3 ? fontSize : fontSize * 0.5f;
        i += length;
    }
    return width;
}

} // namespace engine
