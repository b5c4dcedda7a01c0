#include "UI/Common/ReportDelta.h"

#include <array>

namespace {

constexpr std::string_view Open = "<color=red>";
constexpr std::string_view Close = "</color>";

// The words of a report that say what changed, and how the amount in its colour tag
// reads as a delta.
struct AmountRule {
    std::string_view marker;
    const char* label;
    const char* sign;
    ReportDelta::Tone tone;
};

constexpr std::array<AmountRule, 8> AmountRules{{
    {"健康下降", "健康", "−", ReportDelta::Tone::BAD},
    {"账单增加", "欠款", "+", ReportDelta::Tone::BAD},
    {"捡到", "现金", "+", ReportDelta::Tone::GOOD},
    {"丢了", "现金", "−", ReportDelta::Tone::BAD},
    {"贷款加息", "欠款日息", "+", ReportDelta::Tone::BAD},
    {"贷款降息", "欠款日息", "−", ReportDelta::Tone::GOOD},
    {"储蓄加息", "现金日息", "+", ReportDelta::Tone::GOOD},
    {"储蓄降息", "现金日息", "−", ReportDelta::Tone::BAD},
}};

// The price events name the good and say how the price moved; a dearer good is good news
// for what the player holds and bad for what they mean to buy.
struct PriceRule {
    std::string_view marker;
    const char* factor;
};

constexpr std::array<PriceRule, 5> PriceRules{{
    {"堆积了大量的", "÷3"},
    {"大降价", "÷2"},
    {"成为流行", "×2"},
    {"供不应求", "×5"},
    {"卖疯了", "×10"},
}};

// The text of the first colour tag, or none.
std::optional<std::string_view> Tagged(std::string_view content)
{
    const size_t open = content.find(Open);
    if (open == std::string_view::npos) return std::nullopt;
    const size_t from = open + Open.size();
    const size_t close = content.find(Close, from);
    if (close == std::string_view::npos) return std::nullopt;
    return content.substr(from, close - from);
}

std::optional<ReportDelta> PriceDelta(std::string_view content)
{
    for (const PriceRule& rule : PriceRules) {
        const size_t at = content.find(rule.marker);
        if (at == std::string_view::npos) continue;
        // The wildest rise names the good plainly, before its marker.
        const std::string_view name = Tagged(content).value_or(content.substr(0, at));
        if (name.empty()) return std::nullopt;
        return ReportDelta{std::string(name) + "价格", rule.factor, ReportDelta::Tone::EITHER};
    }
    return std::nullopt;
}

} // namespace

std::optional<ReportDelta> ReportDelta::Of(std::string_view content)
{
    for (const AmountRule& rule : AmountRules) {
        if (content.find(rule.marker) == std::string_view::npos) continue;
        const std::optional<std::string_view> amount = Tagged(content);
        if (!amount || amount->empty()) return std::nullopt;
        return ReportDelta{rule.label, rule.sign + std::string(*amount), rule.tone};
    }
    return PriceDelta(content);
}

std::string ReportDelta::Coloured() const
{
    // The row colours of gains and losses, which read on the dialog's white.
    const char* colour = tone == Tone::GOOD ? "#1F7A4A" : tone == Tone::BAD ? "#A63A25" : "#2B2622";
    return std::string("<color=") + colour + ">" + Text() + "</color>";
}
