#pragma once

// Numbers that must not run into their neighbours. A text widget with a smallest size
// shrinks a long number by itself (TextBase::minFontSize); when even that is too wide,
// the number is written in 万 or 亿 instead. Numbers that fit keep their exact form.

#include "engine/ui/TextBase.h"

#include <cstdint>
#include <string>

class FitText {
public:
    // "12.3万", "1.23亿", or the plain decimal below ten thousand; the figures are cut, not
    // rounded, so a compact amount never claims more than there is.
    static std::string Compact(int64_t value);
    // Writes `full` into `text`, or `compact` when `full` would not fit its box.
    static void Set(engine::TextBase& text, const std::string& full, const std::string& compact);
    // Writes prefix + value + suffix, compacting the value only when the whole would not fit.
    static void SetNumber(engine::TextBase& text, int64_t value, const std::string& prefix = "",
                          const std::string& suffix = "");
};
