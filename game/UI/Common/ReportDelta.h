#pragma once

#include <optional>
#include <string>
#include <string_view>

// The change a daily report brings, read back from the report's own words, so that its
// dialog can show it large ("健康 −5", "现金 +50") beside the sentence. The stories write
// fixed sentences with the amount in a colour tag; a report whose sentence is not one of
// them (or that changes nothing, as the lucky torn trousers) has no delta.
class ReportDelta {
public:
    // Whether the change helps the player, hurts, or depends on what they hold.
    enum class Tone { GOOD, BAD, EITHER };

    // The delta of a report's content; none when it has none.
    static std::optional<ReportDelta> Of(std::string_view content);

    // "健康 −5": what the dialog shows.
    std::string Text() const { return label + " " + amount; }
    // The text coloured for its tone, as a colour tag the text widgets draw.
    std::string Coloured() const;

    std::string label;  // "健康", "现金", "欠款日息", or a good's name with "价格"
    std::string amount; // "−5", "+500", "+0.5%", "×2", "÷3"
    Tone tone = Tone::EITHER;
};
