#pragma once

#include "Model/Report.h"

#include <optional>
#include <string>

// The change a daily report brings, so that its dialog can show it large ("健康 −5",
// "现金 +50") beside the sentence: read from the report's data (its kind and amount), never
// from its words. A report that changes nothing (the lucky torn trousers) or that is known
// only by its sentence has none.
class ReportDelta {
public:
    // Whether the change helps the player, hurts, or depends on what they hold.
    enum class Tone { GOOD, BAD, EITHER };

    // The delta of `report`; a price event names its good `goodName`.
    static std::optional<ReportDelta> Of(const Model::Report& report, const std::string& goodName);

    // "健康 −5": what the dialog shows.
    std::string Text() const { return label + " " + amount; }
    // The text coloured for its tone, as a colour tag the text widgets draw.
    std::string Coloured() const;

    std::string label;  // "健康", "现金", "欠款日息", or a good's name with "价格"
    std::string amount; // "−5", "+500", "+0.5%", "×2", "÷3"
    Tone tone = Tone::EITHER;
};
