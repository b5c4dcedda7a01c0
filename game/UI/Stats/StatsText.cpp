/*
 * Turns statistics into the words the page shows; ByRuleset builds its lines from RulesetName and
 * Row, and Row from Money.
 */
#include "UI/Stats/StatsText.h"

#include "Model/RulesetKind.h"
#include "Util/FitText.h"

std::string StatsText::RulesetName(int32_t kind)
{
    switch (static_cast<Model::RulesetKind>(kind)) {
    case Model::RulesetKind::CLASSIC: return "经典";
    case Model::RulesetKind::HARD: return "进阶";
    }
    // A kind matching neither case is shown by its number, so its games still get a line.
    return "规则" + std::to_string(kind);
}

std::string StatsText::Money(int64_t amount)
{
    // The minus goes before the currency sign: -350 becomes "−¥" and then Compact(350).
    return amount < 0 ? "−¥" + FitText::Compact(-amount) : "¥" + FitText::Compact(amount);
}

std::string StatsText::Row(const Model::Statistics::Row& row)
{
    return std::to_string(row.Played) + " 局　最好 " + Money(row.Best) + "　平均 " +
           Money(row.Average());
}

std::string StatsText::ByRuleset(const Model::Statistics& stats)
{
    std::string lines;
    for (const Model::Statistics::Row& row : stats.Rows) {
        if (row.Played == 0) continue;
        if (!lines.empty()) lines += "\n";
        lines += RulesetName(row.Kind) + "：" + Row(row);
    }
    return lines;
}
