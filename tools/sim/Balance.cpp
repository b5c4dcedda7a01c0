/*
 * Builds policies and judges them by the median score of simulated games. Sweep and Ablations only
 * fill in policies, the first from fixed rules and the second from a finished one. Play runs a
 * policy over consecutive seeds, and Median and CoveredDayMedian reduce such results to one
 * figure. Optimise ties these together: it draws policies, plays them all on the same seeds and
 * moves its next draws towards the best.
 */
#include "Balance.h"

#include "PolicyBot.h"
#include "Simulator.h"
#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <random>
#include <thread>

namespace {

constexpr double Never = 1e9;

// What a simple rule leaves alone.
Policy Plain()
{
    Policy p;
    p[Policy::BUY_BELOW] = 0.35;
    p[Policy::SELL_ABOVE] = -Never;
    p[Policy::MIN_GAIN] = 0;
    p[Policy::REPAY_COVER] = 1;
    p[Policy::REPAY_DAY] = Never;
    p[Policy::RENT_CASH] = Never;
    p[Policy::HEAL_BELOW] = 0;
    p[Policy::CONTRABAND] = Never;
    p[Policy::STATION_SELL] = 0;
    p[Policy::STATION_BUY] = 0;
    p[Policy::SPEND_SHARE] = 1;
    p[Policy::DUMP_DAYS] = 0;
    p[Policy::LOAD_CAP] = Never;
    p[Policy::BORROW_UNTIL] = 0;
    p[Policy::BACKWARDS] = 0;
    return p;
}

// Each rule uses one of two bounds and leaves the other slack: a place in the price band to sell
// above, or a gain over cost.
struct SellRule {
    const char* name;
    double sellAbove;
    double minGain;
};

constexpr SellRule SellRules[] = {
    {"above cost", -Never, 0.0},           {"20 % over cost", -Never, 0.2},
    {"50 % over cost", -Never, 0.5},       {"upper half of band", 0.5, 0.0},
    {"top third of band", 2.0 / 3.0, 0.0},
};

} // namespace

std::vector<Balance::Named> Balance::Sweep(const Model::Ruleset& rules)
{
    // Ten thresholds, five sell rules, two ways to repay and two directions make 200 policies, or
    // 100 when there are fewer than two stations.
    std::vector<Named> sweep;
    for (int percent = 5; percent <= 50; percent += 5)
        for (const SellRule& sell : SellRules)
            for (const bool late : {false, true})
                for (const bool backwards : {false, true}) {
                    if (backwards && rules.Hard.Stations.size() < 2) continue;
                    Policy p = Plain();
                    p[Policy::BUY_BELOW] = percent / 100.0;
                    p[Policy::SELL_ABOVE] = sell.sellAbove;
                    p[Policy::MIN_GAIN] = sell.minGain;
                    if (late) {
                        p[Policy::REPAY_COVER] = Never;
                        p[Policy::REPAY_DAY] = rules.DayMax;
                    }
                    // The line read the other way meets a seed's prices in another order;
                    // a start that sinks one way can float the other.
                    p[Policy::BACKWARDS] = backwards ? 1 : 0;
                    sweep.push_back({"buy <= " + std::to_string(percent) + " %, sell " + sell.name +
                                         (late ? ", repay late" : ", repay when covered") +
                                         (backwards ? ", the previous station" : ""),
                                     p});
                }
    return sweep;
}

std::vector<Balance::Named> Balance::Ablations(const Policy& best)
{
    std::vector<Named> out;
    Policy p = best;
    p[Policy::HEAL_BELOW] = 0;
    out.push_back({"never the hospital", p});
    // Start again from best, so that each entry lacks one decision and not the earlier ones too.
    p = best;
    p[Policy::RENT_CASH] = Never;
    out.push_back({"never rent", p});
    p = best;
    p[Policy::CONTRABAND] = 0;
    out.push_back({"no contraband", p});
    p = best;
    p[Policy::STATION_SELL] = 0;
    p[Policy::STATION_BUY] = 0;
    p[Policy::BACKWARDS] = 0;
    out.push_back({"always the next station", p});
    p = best;
    p[Policy::BORROW_UNTIL] = 0;
    out.push_back({"never borrow", p});
    return out;
}

std::vector<GameResult> Balance::Play(const Model::Ruleset& rules, const Policy& policy,
                                      uint64_t firstSeed, int games, bool worth)
{
    // Simulator and bot are built afresh for each call, which lets Optimise call this from several
    // threads at once.
    Simulator simulator(rules);
    simulator.RecordWorth(worth);
    PolicyBot bot(policy);
    return simulator.PlayMany(bot, firstSeed, games);
}

int32_t Balance::Median(const std::vector<GameResult>& results)
{
    std::vector<int32_t> scores;
    for (const GameResult& r : results)
        scores.push_back(r.score);
    return Summary::Percentile(scores, 50).value_or(0);
}

std::optional<int32_t> Balance::CoveredDayMedian(const std::vector<GameResult>& results)
{
    if (results.empty()) return std::nullopt;
    std::vector<int32_t> days;
    for (const GameResult& r : results)
        days.push_back(r.debtCoveredDay.value_or(std::numeric_limits<int32_t>::max()));
    // The early return guarantees a value here. Days 4, 9 and never give 9; 4, never and never
    // give the maximum, reported as none.
    const int32_t median = *Summary::Percentile(days, 50);
    if (median == std::numeric_limits<int32_t>::max()) return std::nullopt;
    return median;
}

// Searches in unit coordinates, 0 to 1 per parameter, with a mean and a spread for each. An
// iteration samples around the mean, ranks the samples by median score and pulls mean and spread
// towards the elite. Population and elite must be at least 1; with no iterations the midpoint
// policy comes back.
Policy Balance::Optimise(const Model::Ruleset& rules, const Search& search,
                         std::vector<std::string>* log)
{
    constexpr size_t n = Policy::Count;
    const auto& ranges = Policy::Ranges();
    std::array<double, n> mean{};
    std::array<double, n> spread{};
    mean.fill(0.5);
    spread.fill(0.3);
    std::mt19937 draws(search.draws);
    std::normal_distribution<double> normal;

    // Maps a unit value onto its parameter's range: 0.25 in a range from 10 to 50 gives 20.
    const auto policyOf = [&](const std::array<double, n>& unit) {
        Policy p;
        for (size_t i = 0; i < n; ++i)
            p.v[i] =
                ranges[i].low + std::clamp(unit[i], 0.0, 1.0) * (ranges[i].high - ranges[i].low);
        return p;
    };

    Policy best = policyOf(mean);
    int32_t bestMedian = std::numeric_limits<int32_t>::min();
    for (int it = 0; it < search.iterations; ++it) {
        std::vector<std::array<double, n>> samples(static_cast<size_t>(search.population));
        // All draws happen here, before the workers start, so the samples do not depend on the
        // thread count.
        for (size_t k = 0; k < samples.size(); ++k)
            for (size_t i = 0; i < n; ++i)
                samples[k][i] = std::clamp(mean[i] + spread[i] * normal(draws), 0.0, 1.0);
        samples[0] = mean; // the current mean is always judged too

        std::vector<int32_t> medians(samples.size());
        std::vector<std::thread> workers;
        const int threads = std::max(1, search.threads);
        // Worker t takes samples t, t + threads and so on; with 4 threads, worker 1 takes 1, 5, 9.
        // No two write the same median, so no lock is needed.
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                for (size_t k = static_cast<size_t>(t); k < samples.size();
                     k += static_cast<size_t>(threads))
                    medians[k] =
                        Median(Play(rules, policyOf(samples[k]), search.firstSeed, search.games));
            });
        for (std::thread& worker : workers)
            worker.join();

        std::vector<size_t> order(samples.size());
        std::iota(order.begin(), order.end(), size_t{0});
        // Stable, so equal medians keep sample order and the mean, at index 0, wins its ties.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return medians[a] > medians[b]; });
        if (medians[order[0]] > bestMedian) {
            bestMedian = medians[order[0]];
            best = policyOf(samples[order[0]]);
        }
        const size_t elite = std::min(samples.size(), static_cast<size_t>(search.elite));
        for (size_t i = 0; i < n; ++i) {
            double m = 0;
            for (size_t e = 0; e < elite; ++e)
                m += samples[order[e]][i];
            m /= static_cast<double>(elite);
            double var = 0;
            for (size_t e = 0; e < elite; ++e)
                var += (samples[order[e]][i] - m) * (samples[order[e]][i] - m);
            var /= static_cast<double>(elite);
            // Smoothed, with a floor on the spread so the search keeps looking a little.
            mean[i] = 0.3 * mean[i] + 0.7 * m;
            // From a spread of 0.3, an elite deviation of 0.1 gives 0.09 + 0.07 = 0.16.
            spread[i] = std::max(0.02, 0.3 * spread[i] + 0.7 * std::sqrt(var));
        }
        if (log) {
            char line[96];
            // The first figure is the best of the whole run, the second the weakest elite sample
            // of this iteration.
            std::snprintf(line, sizeof line, "iteration %d: best median %d, elite median %d",
                          it + 1, bestMedian, medians[order[elite - 1]]);
            log->push_back(line);
        }
    }
    return best;
}
