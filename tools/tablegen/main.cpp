// fortydays-tablegen: builds the game's binary table files from their readable sources,
// and prints the records of a built file.
//
//   fortydays-tablegen build -o DIR SOURCE...   every source compiled, then all written
//   fortydays-tablegen dump FILE                one record a line, in file order, line
//                                               breaks inside texts shown as \n
//
// The kind of table follows from the file name ("common_tbglobal", "common_tbpopup",
// "item_tbitem"). Build writes DIR/<name>.bytes only when every source compiles, so a bad
// source never leaves a mix of old and new tables behind.

#include "Gen/ByteBuf.h"
#include "Gen/RecordBase.h"
#include "Gen/TableKindName.h"
#include "Gen/TableSource.h"
#include "Gen/common/TbGlobal.h"
#include "Gen/common/TbPopup.h"
#include "Gen/item/TbItem.h"
#include "files/FileBytes.h"

#include "engine/core/Utf8.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

cfg::TableKind KindOf(const fs::path& path)
{
    const auto kind = cfg::TableKindName::FromPath(path.filename().string());
    if (!kind) {
        throw std::runtime_error(
            path.string() + ": not a table name (common_tbglobal, common_tbpopup, item_tbitem)");
    }
    return *kind;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
void WriteReplacing(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    const fs::path temp = path.string() + ".tmp";
    tools::WriteFile(temp, bytes);
    fs::rename(temp, path);
}

int Build(const fs::path& outDir, const std::vector<std::string>& sources)
{
    std::vector<std::pair<fs::path, std::vector<uint8_t>>> files;
    int failures = 0;
    for (const auto& source : sources) {
        try {
            const auto kind = KindOf(source);
            auto bytes = cfg::TableSource::Compile(kind, tools::ReadFile(source), source);
            files.emplace_back(outDir / (std::string(cfg::TableKindName::Of(kind)) + ".bytes"),
                               std::move(bytes));
        } catch (const std::exception& e) {
            std::cerr << engine::Utf8::Printable(e.what()) << '\n';
            ++failures;
        }
    }
    if (failures > 0) return 1;
    fs::create_directories(outDir);
    for (const auto& [path, bytes] : files)
        WriteReplacing(path, bytes);
    return 0;
}

// Line breaks and other control characters inside a text field are written out, so that
// every record stays on one line and a name cannot steer the terminal.
void PrintRecord(const cfg::RecordBase& record)
{
    std::cout << engine::Utf8::Printable(record.ToString()) << '\n';
}

template <typename Table> void PrintRows(cfg::ByteBuf& buf)
{
    const Table table(buf);
    for (const auto& row : table.DataList())
        PrintRecord(*row);
}

// Decodes the whole file before printing, so a broken file prints only its error.
int Dump(const std::string& file)
{
    try {
        const auto kind = KindOf(file);
        const std::string content = tools::ReadFile(file);
        cfg::ByteBuf buf(reinterpret_cast<const uint8_t*>(content.data()), content.size());
        switch (kind) {
        case cfg::TableKind::Global: {
            const cfg::common::TbGlobal table(buf);
            PrintRecord(table.Data());
            break;
        }
        case cfg::TableKind::Popup: PrintRows<cfg::common::TbPopup>(buf); break;
        case cfg::TableKind::Item: PrintRows<cfg::item::TbItem>(buf); break;
        }
    } catch (const std::exception& e) {
        std::cerr << engine::Utf8::Printable(file + ": " + e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Builds and inspects the fortydays table files"};
    app.require_subcommand(1);

    std::string outDir;
    std::vector<std::string> sources;
    auto* build = app.add_subcommand("build", "compile table sources into table files");
    build->add_option("-o,--out", outDir, "folder for the .bytes files")->required();
    build->add_option("sources", sources, "table sources (.tsv)")->required();

    std::string file;
    auto* dump = app.add_subcommand("dump", "print every record of a table file");
    dump->add_option("file", file, "a table file")->required();

    CLI11_PARSE(app, argc, argv);
    try {
        if (*build) return Build(outDir, sources);
        if (*dump) return Dump(file);
    } catch (const std::exception& e) {
        std::cerr << engine::Utf8::Printable(e.what()) << '\n';
    }
    return 1;
}
