/*
 * Turns a daily report's kind and amount into a label, a figure and a tone, and renders them as
 * one coloured string. Price kinds get a fixed factor, health, cash and debt changes print the
 * report's Amount, and rate changes show a fixed 0.5%.
 */
#include "UI/Common/ReportDelta.h"

#include <string_view>

namespace {

constexpr std::string_view Minus = "−";

} // namespace

// A dearer good is good news for what the player holds and bad for what they mean to buy.
std::optional<ReportDelta> ReportDelta::Of(const Model::Report& report, const std::string& goodName)
{
    using Model::ReportKind;
    const auto price = [&](const char* factor) {
        return ReportDelta{goodName + "价格", factor, Tone::EITHER};
    };
    // Expects the loss as a positive Amount, so 5 becomes "−5". Minus is a string_view, which
    // needs the std::string around it before + can join it.
    const auto lost = [&](const char* label) {
        return ReportDelta{label, std::string(Minus) + std::to_string(report.Amount), Tone::BAD};
    };
    switch (report.KindOf()) {
    case ReportKind::PRICE_GLUT: return price("÷3");
    case ReportKind::PRICE_SALE: return price("÷2");
    case ReportKind::PRICE_FASHION: return price("×2");
    case ReportKind::PRICE_SHORTAGE: return price("×5");
    case ReportKind::PRICE_CRAZE: return price("×10");
    case ReportKind::HP_VEGETABLES:
    case ReportKind::HP_DRINKING:
    case ReportKind::HP_BEATEN: return lost("健康");
    case ReportKind::DEBT_RATE_UP: return ReportDelta{"欠款日息", "+0.5%", Tone::BAD};
    case ReportKind::SAVING_RATE_DOWN:
        return ReportDelta{"现金日息", std::string(Minus) + "0.5%", Tone::BAD};
    case ReportKind::AMBULANCE:
        return ReportDelta{"欠款", "+" + std::to_string(report.Amount), Tone::BAD};
    case ReportKind::TORN_TROUSERS:
        // An Amount of 0 would otherwise show as a loss of "−0" in the bad colour.
        if (report.Amount < 1) return std::nullopt;
        return lost("现金");
    case ReportKind::FOUND_MONEY:
        return ReportDelta{"现金", "+" + std::to_string(report.Amount), Tone::GOOD};
    case ReportKind::SAVING_RATE_UP: return ReportDelta{"现金日息", "+0.5%", Tone::GOOD};
    case ReportKind::DEBT_RATE_DOWN:
        return ReportDelta{"欠款日息", std::string(Minus) + "0.5%", Tone::GOOD};
    case ReportKind::TEXT: return std::nullopt;
    }
    // Reached only by a kind value that has no case above.
    return std::nullopt;
}

std::string ReportDelta::Coloured() const
{
    // The row colours of gains and losses, which read on the dialog's white.
    const char* colour = tone == Tone::GOOD ? "#1F7A4A" : tone == Tone::BAD ? "#A63A25" : "#2B2622";
    return std::string("<color=") + colour + ">" + Text() + "</color>";
}
