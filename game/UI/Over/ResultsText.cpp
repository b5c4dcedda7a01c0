/*
 * Turns a finished game's ledger and score into the texts, the colour and the chart values of the
 * results card. Each function works from its argument alone and keeps nothing between calls.
 */
#include "UI/Over/ResultsText.h"

#include "Util/FitText.h"

std::string ResultsText::Reason(Model::EndReason reason)
{
    switch (reason) {
    case Model::EndReason::ILLNESS: return "健康耗尽，病倒了，这一趟提前结束。";
    case Model::EndReason::ARREST: return "名声扫地，被抓了，这一趟提前结束。";
    case Model::EndReason::LAST_DAY:
    // Both leave the switch for the ordinary ending's text, so a story without a recorded reason
    // still reads well.
    case Model::EndReason::NONE: break;
    }
    return "四十天到了，来看看这一趟的收成。";
}

std::string ResultsText::BestTrade(const Model::Ledger& story)
{
    // Best is empty when no sale was recorded as best, and must be checked before it is
    // dereferenced.
    if (!story.Best) return "最赚的一笔：这一趟没有赚钱的买卖";
    const Model::Ledger::Sale& best = *story.Best;
    return "最赚的一笔：第" + std::to_string(best.Day) + "天卖" + best.Name + " " +
           std::to_string(best.Units) + "件，赚 <color=#1F7A4A>¥" + FitText::Compact(best.Gain) +
           "</color>";
}

std::string ResultsText::Interest(const Model::Ledger& story)
{
    std::string line =
        "欠款利息共付 <color=#A63A25>¥" + FitText::Compact(story.InterestPaid) + "</color>";
    // Left out at zero, while the debt's interest is shown even then.
    if (story.InterestEarned != 0)
        line += "，现金利息共得 ¥" + FitText::Compact(story.InterestEarned);
    return line;
}

std::string ResultsText::ScoreColor(int64_t score)
{
    if (score > 0) return "#1F7A4A";
    if (score < 0) return "#A63A25";
    return "#2B2622";
}

std::vector<double> ResultsText::Series(const Model::Ledger& story)
{
    return {story.Worth.begin(), story.Worth.end()};
}
