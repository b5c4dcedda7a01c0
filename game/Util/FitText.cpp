/*
 * Writes a number in full when it fits its widget and in 万 or 亿 when it does not. SetNumber builds
 * both forms, Set chooses by measuring, and Compact picks the unit and leaves the digits to
 * Scaled.
 */
#include "Util/FitText.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <cstdio>

namespace {

// `whole` units of `unit` with `decimals` figures after the point, trailing zeros dropped.
std::string Scaled(int64_t value, int64_t unit, int decimals, const char* name)
{
    const bool negative = value < 0;
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Integer division does the cutting: 123456 in units of 10000 with one decimal gives 1234560 /
    // 10000 = 123, hence 12.3.
    const uint64_t cut = magnitude * scale / static_cast<uint64_t>(unit);
    std::string figures = std::to_string(cut / scale);
    // Adding scale keeps leading zeros: for 105000000 in 亿, cut is 105, the remainder 5 becomes
    // 105, and dropping the first digit leaves 05, hence 1.05.
    std::string fraction = std::to_string(cut % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) figures += "." + fraction;
    return (negative ? "-" : "") + figures + name;
}

} // namespace

std::string FitText::Compact(int64_t value)
{
    const int64_t magnitude = value < 0 ? -value : value;
    if (magnitude >= 100000000) return Scaled(value, 100000000, 2, "亿");
    if (magnitude >= 10000) return Scaled(value, 10000, 1, "万");
    return std::to_string(value);
}

void FitText::Set(engine::TextBase& text, const std::string& full, const std::string& compact)
{
    // The full text goes in first because Fits measures what the widget holds. A box with no width
    // yet keeps the full text.
    text.SetText(full);
    const float width = engine::RectTransform::ScreenRect(text.Object()).w;
    if (width > 0 && !text.Fits(engine::Engine::Current().GetMetrics(), width))
        text.SetText(compact);
}

void FitText::SetNumber(engine::TextBase& text, int64_t value, const std::string& prefix,
                        const std::string& suffix)
{
    Set(text, prefix + std::to_string(value) + suffix, prefix + Compact(value) + suffix);
}
