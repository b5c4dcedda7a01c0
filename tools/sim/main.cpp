// fortydays-sim: plays many seeded games with simple strategies through the game's own
// model and prints how they fare, so a change of the catalogue can be judged before anyone
// plays it.
//
//   fortydays-sim [--games N] [--seed N] [--bot NAME]... [--table-dir DIR] [--svg FILE]
//                 [--replays DIR] [--ruleset classic|hard]
//   fortydays-sim --balance [--policy TEXT] [--iterations N] [--search-games N] ...
//
// One row per bot: score percentiles, the day the debt is cleared, the share of games
// ending below zero, early endings by illness and by arrest. With --balance: the best
// simple rule of the sweep, the best policy a cross-entropy search finds (or the one
// given), that policy with each decision taken away, and the balance targets.

#include "Balance.h"
#include "Bots.h"
#include "CurvePlot.h"
#include "Simulator.h"
#include "Summary.h"
#include "SvgPlot.h"
#include "TableDir.h"

#include "Model/Replay.h"
#include "Model/Replayer.h"
#include "Son/SonScript/SonUtility.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/resources/ResourceRoots.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The command line as main binds it to CLI11. The initial values are the defaults that hold when
// an option is left out, so they must agree with the help texts. An empty string or list means
// that the option was not given.
struct Options {
    int games = 1000;
    uint64_t seed = 1;
    std::vector<std::string> bots;
    std::string tableDir;
    std::string resources;
    std::string svg;
    std::string replays;
    std::string ruleset = "classic";
    bool balance = false;
    std::string policy;
    std::string curves;
    int iterations = 30;
    int searchGames = 200;
    int threads = 4;
};

// The replay of the game just played, as DIR/<bot>-<seed>.son.
void WriteReplay(const fs::path& dir, const std::string& bot, uint64_t seed,
                 const Model::Game& game)
{
    const fs::path path = dir / (bot + "-" + std::to_string(seed) + ".son");
    std::ofstream out(path, std::ios::trunc);
    out << SonUtility::ToSon(std::make_shared<Model::Replay>(Model::Replayer::Of(game)));
    // A stream that failed to open stays failed through the insertion, so this one check covers
    // both a bad path and a failed write.
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

// A folder given by --resources replaces the default roots instead of joining them. The root of
// --table-dir is added later, in Run, and goes in front of either.
std::vector<fs::path> ResourceRoots(const Options& options, const char* argv0)
{
    if (!options.resources.empty()) return {options.resources};
    return engine::ResourceRootsFor(engine::ThisExecutable(argv0));
}

// Turns a fraction into a whole percentage: 0.257 gives "26 %".
std::string Share(double share)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100);
    return text;
}

std::string Day(const std::optional<int32_t>& day)
{
    return day ? std::to_string(*day) : "never";
}

// Prints a Markdown table. The heading, the alignment row and the cells each have eleven columns,
// so a new column has to be added in all three places.
void PrintTable(const std::vector<Summary>& summaries)
{
    std::cout << "| bot | games | score p10 | p50 | p90 | debt cleared (median day) | "
                 "cleared | below 0 | ill | arrested | p50 not arrested |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Summary& s : summaries) {
        std::cout << "| " << s.bot << " | " << s.games << " | " << s.scoreP10 << " | " << s.scoreP50
                  << " | " << s.scoreP90 << " | " << Day(s.clearedDayMedian) << " | "
                  << Share(s.clearedShare) << " | " << Share(s.belowZeroShare) << " | "
                  << Share(s.healthShare) << " | " << Share(s.arrestShare) << " | "
                  << (s.scoreP50NotArrested ? std::to_string(*s.scoreP50NotArrested) : "-")
                  << " |\n";
    }
}

// The size of a change relative to `from`, whichever way it goes: 200 to 150 and 200 to 250 both
// give 0.25. From 0 there is nothing to divide by, so any move counts as 1 and none as 0. Working
// in double keeps the difference of two far-apart scores from overflowing.
double Change(int32_t from, int32_t to)
{
    return from == 0 ? (to == 0 ? 0.0 : 1.0)
                     : std::fabs(double(to) - from) / std::fabs(double(from));
}

// Scores the sweep's rules, one chosen policy and that policy's ablations on the same seeds, so
// their figures differ by policy and not by the luck of the draw. The table comes first, then the
// targets, which use the results gathered on the way, then the pictures if they were asked for.
int RunBalance(const Options& options, const Model::Ruleset& rules)
{
    const int games = options.games;
    const uint64_t first = options.seed;
    std::cout << "ruleset " << options.ruleset << ", scoring seeds " << first << " to "
              << first + static_cast<uint64_t>(games) - 1 << "\n\n";

    // The sweep: its best rule by median, and whether every seed has a rule ending >= 0.
    const auto sweep = Balance::Sweep(rules);
    // Entry g stands for seed first + g and turns true once some rule of the sweep ends that game
    // at 0 or more. It relies on Play returning its results in seed order.
    std::vector<bool> someoneEven(static_cast<size_t>(games), false);
    size_t bestRule = 0;
    // Starting from the lowest value lets rules with negative medians win too.
    int32_t bestRuleMedian = std::numeric_limits<int32_t>::min();
    std::vector<GameResult> bestRuleResults;
    for (size_t i = 0; i < sweep.size(); ++i) {
        auto results = Balance::Play(rules, sweep[i].policy, first, games);
        for (size_t g = 0; g < results.size(); ++g)
            if (results[g].score >= 0) someoneEven[g] = true;
        const int32_t median = Balance::Median(results);
        // The strict comparison keeps the earlier rule on a tie. The results are moved out only
        // here, after the median and the per-seed marks have been taken from them.
        if (median > bestRuleMedian) {
            bestRuleMedian = median;
            bestRule = i;
            bestRuleResults = std::move(results);
        }
    }
    const Summary simple = Summary::Of("best simple rule", bestRuleResults);
    std::cout << "best simple rule: " << sweep[bestRule].name << "\n\n";

    Policy best;
    // A policy given as text skips the search, so --iterations, --search-games and --threads then
    // have no effect.
    if (!options.policy.empty()) {
        best = Policy::Parse(options.policy, best);
    } else {
        Balance::Search search;
        search.iterations = options.iterations;
        search.games = options.searchGames;
        search.threads = options.threads;
        std::vector<std::string> log;
        best = Balance::Optimise(rules, search, &log);
        // The search's log is printed once the search has returned, and on standard error, so that
        // standard output holds just the report.
        for (const std::string& line : log)
            std::cerr << line << '\n';
    }
    std::cout << "best policy: " << best.Text() << "\n\n";
    const auto bestResults = Balance::Play(rules, best, first, games);
    const Summary optimised = Summary::Of("optimiser's best", bestResults);

    // The table and the plot rows are built side by side in the same order: simple rule, optimised
    // policy, then one entry per ablation. The plot needs the single scores, which a Summary does
    // not keep.
    std::vector<Summary> table{simple, optimised};
    std::vector<SvgPlot::Row> rows{{"best simple rule", {}}, {"optimiser's best", {}}};
    for (const GameResult& r : bestRuleResults)
        rows[0].second.push_back(r.score);
    for (const GameResult& r : bestResults)
        rows[1].second.push_back(r.score);
    // Infinity is the neutral start for a minimum; the first ablation replaces it.
    double leastChange = std::numeric_limits<double>::infinity();
    for (const auto& ablation : Balance::Ablations(best)) {
        const auto results = Balance::Play(rules, ablation.policy, first, games);
        table.push_back(Summary::Of(ablation.name, results));
        // Both medians come from the same seeds. If the policy's median is 1,000,000 and an
        // ablation's is 930,000, the change is 0.07. An ablation that does better counts by its
        // size in the same way, and the smallest change of all is the one reported.
        leastChange = std::min(leastChange, Change(optimised.scoreP50, table.back().scoreP50));
        rows.emplace_back(ablation.name, std::vector<int32_t>{});
        for (const GameResult& r : results)
            rows.back().second.push_back(r.score);
    }
    PrintTable(table);

    const auto evenSeeds = std::count(someoneEven.begin(), someoneEven.end(), true);
    // Names the seeds behind a shortfall in target 4, so that they can be played singly with
    // --seed.
    for (size_t g = 0; g < someoneEven.size(); ++g)
        if (!someoneEven[g])
            std::cout << "no rule of the sweep ends >= 0 on seed " << first + g << '\n';
    // The thresholds in brackets are only printed beside the figures; nothing compares them, and
    // the exit status stays 0 whatever the figures are. The ratio of target 2 is shown as 0 when
    // the simple rule's median is not positive, since dividing by it would say nothing: 900,000
    // against 300,000 gives 3, but against -300,000 it would give -3.
    std::cout << "\ntargets:\n"
              << "1. best simple rule's cash covers the debt on day "
              << Day(Balance::CoveredDayMedian(bestRuleResults)) << " (median; >= 12), "
              << simple.belowZeroShare * 100 << " % below 0 (>= 10 %)\n"
              << "2. optimiser's median / simple rule's: "
              << (simple.scoreP50 > 0 ? double(optimised.scoreP50) / simple.scoreP50 : 0.0)
              << " (>= 3)\n"
              << "3. least change of the median with one decision taken away: "
              << Share(leastChange) << " (>= 5 %)\n"
              << "4. seeds where some rule of the sweep ends >= 0: " << evenSeeds << " of " << games
              << " (all)\n";
    if (!options.svg.empty()) {
        std::ofstream out(options.svg, std::ios::trunc);
        out << SvgPlot::Render(rows);
        if (!out) throw std::runtime_error(options.svg + ": cannot write");
    }
    // The curves need each game's `worth`, so both policies play the same seeds again with Play's
    // last argument set to true, which the earlier calls left at its default.
    if (!options.curves.empty()) {
        std::vector<CurvePlot::Row> curves;
        for (const auto& [name, policy] :
             {std::pair{std::string("best simple rule"), sweep[bestRule].policy},
              std::pair{std::string("optimiser's best"), best}}) {
            curves.emplace_back(name, std::vector<std::vector<int32_t>>{});
            // The loop owns the returned results, so each `worth` can be moved out instead of
            // copied.
            for (GameResult& r : Balance::Play(rules, policy, first, games, true))
                curves.back().second.push_back(std::move(r.worth));
        }
        std::ofstream out(options.curves, std::ios::trunc);
        out << CurvePlot::Render(curves, rules.DayMax);
        if (!out) throw std::runtime_error(options.curves + ": cannot write");
    }
    return 0;
}

// Sets up the resource roots, the log filter and the simulator, in that order, then either hands
// over to RunBalance or plays each bot through the seeds. Failures leave as exceptions, which main
// turns into a message and exit status 1.
int Run(const Options& options, const char* argv0)
{
    std::vector<fs::path> roots = ResourceRoots(options, argv0);
    // Declared outside the block below because the scratch folder goes when this object does; it
    // has to be there while the simulator uses the roots.
    std::unique_ptr<TableDir> tables;
    if (!options.tableDir.empty()) {
        tables = std::make_unique<TableDir>(options.tableDir);
        // The front place lets the compiled tables win over those of the later roots, which still
        // supply the tables the folder lacks.
        roots.insert(roots.begin(), tables->Root());
    }
    // The game's own log lines (a save it could not read, say) would drown the table.
    engine::SetLogSink([](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) std::cerr << line << '\n';
    });
    // The option's check admits only "classic" and "hard", so whatever is not "hard" here is
    // "classic".
    const Model::RulesetKind kind =
        options.ruleset == "hard" ? Model::RulesetKind::HARD : Model::RulesetKind::CLASSIC;
    Simulator simulator(roots, kind);
    // The harness takes only the rules from the simulator and plays through Balance instead. --bot
    // and --replays are not looked at on this path.
    if (options.balance) return RunBalance(options, simulator.Rules());

    const auto start = std::chrono::steady_clock::now();
    std::vector<Summary> summaries;
    std::vector<SvgPlot::Row> rows;
    const std::vector<std::string>& names = options.bots.empty() ? Bots::Names() : options.bots;
    for (const std::string& name : names) {
        // One bot object plays all the games of its row, so it lives on from one game to the next.
        const auto bot = Bots::Make(name);
        std::vector<GameResult> results;
        for (int i = 0; i < options.games; ++i) {
            // Each bot gets the same seeds, so the rows can be compared: --seed 5 --games 3 plays
            // 5, 6 and 7 for every bot.
            const uint64_t seed = options.seed + static_cast<uint64_t>(i);
            results.push_back(simulator.Play(*bot, seed));
            // This has to come before the next Play, since LastGame gives the game just played.
            // The seed in the file name is the one to pass to --seed to play that game again.
            if (!options.replays.empty())
                WriteReplay(options.replays, name, seed, simulator.LastGame());
        }
        summaries.push_back(Summary::Of(name, results));
        std::vector<int32_t> scores;
        for (const GameResult& r : results)
            scores.push_back(r.score);
        rows.emplace_back(name, std::move(scores));
    }
    // Taken before any output, so the time covers playing, summing up and writing replays, but not
    // printing or drawing.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    PrintTable(summaries);
    // Flushed so that the table comes before the timing line when both streams share a terminal.
    // The timing goes to standard error and stays out of a redirected table.
    std::cout.flush();
    std::cerr << names.size() << " bots x " << options.games << " games from seed " << options.seed
              << " in " << took.count() << " s\n";
    if (!options.svg.empty()) {
        std::ofstream out(options.svg, std::ios::trunc);
        out << SvgPlot::Render(rows);
        if (!out) throw std::runtime_error(options.svg + ": cannot write");
    }
    return 0;
}

} // namespace

// Binds the options, lets CLI11 check them and then calls Run. The checks matter to the code
// behind them, which does not test these values again.
int main(int argc, char** argv)
{
    CLI::App app{"Plays many seeded games of fortydays with simple strategies and prints how "
                 "they fare",
                 "fortydays-sim"};
    Options options;
    // At least one game is certain from here on, so the results are not empty and the game count
    // can be turned into a size without going negative.
    app.add_option("--games", options.games, "Games per bot (default 1000)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed,
                   "Seed of the first game; game i plays seed N+i (default 1)")
        ->type_name("N");
    // Checking against Bots::Names() stops an unknown name before it reaches Bots::Make.
    app.add_option("--bot", options.bots,
                   "A bot to play (idle, greedy, cautious, contraband, expert); repeat for "
                   "several (default all)")
        ->type_name("NAME")
        ->check(CLI::IsMember(Bots::Names()));
    app.add_option("--table-dir", options.tableDir,
                   "Folder of table sources (.tsv) to play instead of the built tables")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--resources", options.resources,
                   "Folder holding the game's resources (default: the installed ones, or the "
                   "build tree's)")
        ->type_name("DIR");
    // The folder must exist already, because WriteReplay creates files but no directories.
    app.add_option("--replays", options.replays,
                   "Also write each game's replay into DIR as <bot>-<seed>.son")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--svg", options.svg, "Also draw the score distributions into FILE (SVG)")
        ->type_name("FILE");
    app.add_option("--ruleset", options.ruleset,
                   "The rules to play: classic or hard (default classic)")
        ->type_name("NAME")
        ->check(CLI::IsMember({"classic", "hard"}));
    app.add_flag("--balance", options.balance,
                 "Run the balance harness: the sweep of simple rules, the optimiser, the "
                 "targets");
    // This option and --curves are read only in RunBalance; without --balance they are accepted
    // and change nothing.
    app.add_option("--policy", options.policy,
                   "With --balance: judge this policy (as the harness prints it) instead of "
                   "searching")
        ->type_name("TEXT");
    app.add_option("--curves", options.curves,
                   "With --balance: draw the net worth by day of the best simple rule and the "
                   "best policy into FILE (SVG)")
        ->type_name("FILE");
    app.add_option("--iterations", options.iterations, "Search iterations (default 30)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--search-games", options.searchGames,
                   "Games per policy during the search, from seed 1000001 (default 200)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--threads", options.threads, "Threads of the search (default 4)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    // The macro returns from main by itself, both on a parse error and after --help, so the code
    // below runs only with options that passed their checks.
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options, argv[0]);
    } catch (const std::exception& e) {
        // The message may hold a path or text from a table source, so control characters are
        // written out instead of being sent to the terminal.
        std::cerr << engine::Utf8::Printable(std::string("fortydays-sim: ") + e.what()) << '\n';
        return 1;
    }
}
