/*
 * Condenses one bot's game results into percentiles and shares. A single pass gathers scores,
 * cleared days and ending counts, and Percentile then picks the ranks from those lists.
 */
#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<int32_t> Summary::Percentile(std::vector<int32_t> values, double p)
{
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    // Ranks count from 1: of 10 values, p 90 gives rank 9, which is index 8. A p of 0 gives rank
    // 0, which the clamp below lifts to 1.
    const auto rank =
        static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

Summary Summary::Of(std::string bot, const std::vector<GameResult>& results)
{
    constexpr int32_t never = std::numeric_limits<int32_t>::max();
    Summary summary;
    summary.bot = std::move(bot);
    summary.games = static_cast<int>(results.size());
    std::vector<int32_t> scores, clearedDays, notArrested;
    int cleared = 0, belowZero = 0, ill = 0, arrested = 0;
    for (const GameResult& r : results) {
        scores.push_back(r.score);
        // A game that kept its debt sorts after each real day. If three of five did, rank 3 holds
        // this marker and the median stays empty.
        clearedDays.push_back(r.debtClearedDay.value_or(never));
        cleared += r.debtClearedDay.has_value();
        belowZero += r.score < 0;
        ill += r.ending == Ending::HEALTH;
        arrested += r.ending == Ending::ARREST;
        if (r.ending != Ending::ARREST) notArrested.push_back(r.score);
    }
    // Must come before the percentiles are dereferenced and the shares divided by the number of
    // games.
    if (results.empty()) return summary;
    summary.scoreP10 = *Percentile(scores, 10);
    summary.scoreP50 = *Percentile(scores, 50);
    summary.scoreP90 = *Percentile(scores, 90);
    if (const int32_t day = *Percentile(clearedDays, 50); day != never)
        summary.clearedDayMedian = day;
    const double n = static_cast<double>(results.size());
    summary.clearedShare = cleared / n;
    summary.belowZeroShare = belowZero / n;
    summary.healthShare = ill / n;
    summary.arrestShare = arrested / n;
    // Not dereferenced, as this list can be empty even when there are results.
    summary.scoreP50NotArrested = Percentile(notArrested, 50);
    return summary;
}
