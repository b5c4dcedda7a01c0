#pragma once

#include "GameResult.h"
#include "Policy.h"

#include "Model/Ruleset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The balance harness: the simple rules a newcomer might play, a cross-entropy search over
// the Policy family for the strongest play it can find, and that play with one decision
// taken away at a time, all on one ruleset.
class Balance {
public:
    struct Named {
        std::string name;
        Policy policy;
    };

    // Every buy threshold from 5 to 50 % of the band, by 5, × every sell rule × repaying
    // once the cash covers the debt or only at the end × the next or the previous station
    // each day; nothing else (no rent, no hospital, contraband like any good).
    static std::vector<Named> Sweep(const Model::Ruleset& rules);
    // The best policy with one of its decisions taken away: never the hospital, never rent,
    // no contraband, always the next station, never borrow.
    static std::vector<Named> Ablations(const Policy& best);

    // Games of `policy` with seeds firstSeed, firstSeed + 1, ...; with `worth`, each
    // day's score kept.
    static std::vector<GameResult> Play(const Model::Ruleset& rules, const Policy& policy,
                                        uint64_t firstSeed, int games, bool worth = false);
    // The median score, nearest rank.
    static int32_t Median(const std::vector<GameResult>& results);
    // The median day the cash first covered the debt, a game where it never did counting
    // as later than any day: none when that is half of them or more.
    static std::optional<int32_t> CoveredDayMedian(const std::vector<GameResult>& results);

    struct Search {
        int iterations = 30;
        int population = 64;
        int elite = 10;
        int games = 200;
        uint64_t firstSeed = 1'000'001; // the search's seeds, apart from the scoring ones
        uint32_t draws = 7;             // the search's own generator
        int threads = 4;
    };
    // The policy with the highest median over the search's seeds that the search finds,
    // starting from the middle of every range. `log` (may be null) gets one line an
    // iteration.
    static Policy Optimise(const Model::Ruleset& rules, const Search& search,
                           std::vector<std::string>* log = nullptr);
};
