// fortydays-sim: plays many seeded games with simple strategies through the game's own
// model and prints how they fare, so a change of the catalogue can be judged before anyone
// plays it.
//
//   fortydays-sim [--games N] [--seed N] [--bot NAME]... [--table-dir DIR] [--svg FILE]
//                 [--replays DIR]
//
// One row per bot: score percentiles, the day the debt is cleared, the share of games
// ending below zero, early endings by illness and by arrest.

#include "Bots.h"
#include "Simulator.h"
#include "Summary.h"
#include "SvgPlot.h"
#include "TableDir.h"

#include "Model/Replay.h"
#include "Model/Replayer.h"
#include "Son/SonScript/SonUtility.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    int games = 1000;
    uint64_t seed = 1;
    std::vector<std::string> bots;
    std::string tableDir;
    std::string resources;
    std::string svg;
    std::string replays;
};

// The replay of the game just played, as DIR/<bot>-<seed>.son.
void WriteReplay(const fs::path& dir, const std::string& bot, uint64_t seed,
                 const Model::Game& game)
{
    const fs::path path = dir / (bot + "-" + std::to_string(seed) + ".son");
    std::ofstream out(path, std::ios::trunc);
    out << SonUtility::ToSon(std::make_shared<Model::Replay>(Model::Replayer::Of(game)));
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

// Installed: <prefix>/share/fortydays next to <prefix>/bin, as the game finds it; in the
// build tree the generated resources, then the authored ones.
std::vector<fs::path> ResourceRoots(const Options& options, const char* argv0)
{
    if (!options.resources.empty()) return {options.resources};
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    const fs::path installed = exe.parent_path().parent_path() / "share" / "fortydays";
    if (!ec && fs::is_directory(installed / "Scenes", ec)) return {installed};
    return {FORTYDAYS_GENERATED_RESOURCES, FORTYDAYS_SOURCE_RESOURCES};
}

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

int Run(const Options& options, const char* argv0)
{
    std::vector<fs::path> roots = ResourceRoots(options, argv0);
    std::unique_ptr<TableDir> tables;
    if (!options.tableDir.empty()) {
        tables = std::make_unique<TableDir>(options.tableDir);
        roots.insert(roots.begin(), tables->Root());
    }
    // The game's own log lines (a save it could not read, say) would drown the table.
    engine::SetLogSink([](engine::LogSeverity severity, std::string_view line) {
        if (severity == engine::LogSeverity::Error) std::cerr << line << '\n';
    });
    Simulator simulator(roots);

    const auto start = std::chrono::steady_clock::now();
    std::vector<Summary> summaries;
    std::vector<SvgPlot::Row> rows;
    const std::vector<std::string>& names = options.bots.empty() ? Bots::Names() : options.bots;
    for (const std::string& name : names) {
        const auto bot = Bots::Make(name);
        std::vector<GameResult> results;
        for (int i = 0; i < options.games; ++i) {
            const uint64_t seed = options.seed + static_cast<uint64_t>(i);
            results.push_back(simulator.Play(*bot, seed));
            if (!options.replays.empty())
                WriteReplay(options.replays, name, seed, simulator.LastGame());
        }
        summaries.push_back(Summary::Of(name, results));
        std::vector<int32_t> scores;
        for (const GameResult& r : results)
            scores.push_back(r.score);
        rows.emplace_back(name, std::move(scores));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    PrintTable(summaries);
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

int main(int argc, char** argv)
{
    CLI::App app{"Plays many seeded games of fortydays with simple strategies and prints how "
                 "they fare",
                 "fortydays-sim"};
    Options options;
    app.add_option("--games", options.games, "Games per bot (default 1000)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed,
                   "Seed of the first game; game i plays seed N+i (default 1)")
        ->type_name("N");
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
    app.add_option("--replays", options.replays,
                   "Also write each game's replay into DIR as <bot>-<seed>.son")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--svg", options.svg, "Also draw the score distributions into FILE (SVG)")
        ->type_name("FILE");
    CLI11_PARSE(app, argc, argv);
    try {
        return Run(options, argv[0]);
    } catch (const std::exception& e) {
        std::cerr << engine::Utf8::Printable(std::string("fortydays-sim: ") + e.what()) << '\n';
        return 1;
    }
}
