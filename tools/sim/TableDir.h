#pragma once

#include "ScratchFolder.h"

#include <filesystem>

// A folder of table sources (.tsv, named like the shipped ones) compiled into a scratch
// resource root, so a designer can try a catalogue without rebuilding the game. Tables
// the folder does not hold come from the shipped ones.
class TableDir {
public:
    // Raises std::runtime_error naming the file, line and reason of a bad source, or a
    // folder with no table source in it.
    explicit TableDir(const std::filesystem::path& sources);
    TableDir(const TableDir&) = delete;
    TableDir& operator=(const TableDir&) = delete;

    // The resource root to search before the shipped ones.
    const std::filesystem::path& Root() const { return folder.Path(); }

private:
    ScratchFolder folder{"fortydays-sim-tables-"};
};
