// fortydays-synth: renders every music loop and sound effect of the game into an output
// folder, as Ogg Vorbis files under the resource paths the game loads them by.

#include "synth/Catalogue.h"
#include "synth/ClipAnalysis.h"
#include "synth/OggWriter.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Prints one line per clip in pieces: the newline comes last, so the loop-only figures can join
// the same line.
void PrintStats(const synth::ClipEntry& entry, const synth::AudioClip& clip)
{
    using namespace synth::ClipAnalysis;
    // The temporary string lives until the end of the full expression, so its c_str() pointer
    // stays valid throughout the printf call.
    std::printf("%-55s %6.2f s  %d ch  peak %6.2f dBFS  loudness %6.2f dBFS  bright %5.0f Hz",
                std::string(entry.Path).c_str(), clip.Seconds(), clip.Channels, PeakDbfs(clip),
                LoudnessDbfs(clip, entry.Loops), BrightnessHz(clip));
    if (entry.Loops)
        std::printf("  seam %.4f (p99 step %.4f)", SeamStep(clip), StepQuantile(clip, 0.99));
    std::printf("\n");
}

// Handles one clip at a time, so only one is held in this loop. An exception ends the run, leaving
// files already written in place; main turns it into exit code 1.
int WriteAll(const std::filesystem::path& outDir, bool stats)
{
    for (const synth::ClipEntry& entry : synth::Catalogue::Entries()) {
        const synth::AudioClip clip = entry.Render();
        const std::filesystem::path path = outDir / entry.FileName();
        // Folders that already exist are not an error here, so clips can share one and reruns
        // work.
        std::filesystem::create_directories(path.parent_path());
        synth::OggWriter::Write(clip, path);
        // Measures the clip as rendered in memory, not the encoded file.
        if (stats) PrintStats(entry, clip);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Synthesises the game's music and sound effects as Ogg Vorbis files."};
    std::string outDir;
    bool list = false, stats = false;
    app.add_option("OUTDIR", outDir, "Folder that receives Music/ and Sounds/");
    app.add_flag("--list", list, "Print the file of every clip, relative to OUTDIR, and exit");
    app.add_flag("--stats", stats, "Print length, peak, loudness and brightness of each clip");
    CLI11_PARSE(app, argc, argv);

    // Comes before the OUTDIR check because listing needs no folder; it renders nothing.
    if (list) {
        for (const synth::ClipEntry& entry : synth::Catalogue::Entries())
            std::cout << entry.FileName() << '\n';
        return 0;
    }
    // OUTDIR is not marked required in the parser, since that would reject a bare --list.
    if (outDir.empty()) {
        std::cerr << "fortydays-synth: OUTDIR is required (or --list)\n";
        return 2;
    }
    try {
        return WriteAll(outDir, stats);
    } catch (const std::exception& error) {
        std::cerr << "fortydays-synth: " << error.what() << '\n';
        return 1;
    }
}
