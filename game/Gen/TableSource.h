#pragma once

#include "Gen/TableKind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

// The readable form of a table, from which the build makes the binary table files.
//
// A source is UTF-8 text, one row a line, cells separated by tabs. Blank lines and lines
// starting with '#' are skipped. The first other line is the header: the record's field
// names (Money, Debt, FullHP, Reputation, MoneyRate, DebtRate, ScoreMult, DayMax, CargoNumMax,
// RentStep, CargoPriceMult, HospitalPriceMult, IllegalCost / Id, Title, Content /
// Id, Name, Price, AddPrice, IsInit, IsIllegal), each once, in any order. Integers are decimal, booleans true or false (or 1 and 0);
// strings are taken as written, with \n, \t and \\ for a line break, a tab and a
// backslash. Ids must be unique, the global table has exactly one row with every value in
// the range GlobalConfig accepts, prices are not negative and at least one good takes part
// in a game.
class TableSource {
public:
    // The bytes of the table file. Raises TableSourceError naming sourceName, the line
    // and the reason for the first fault found.
    static std::vector<uint8_t> Compile(TableKind kind, std::string_view text,
                                        const std::string& sourceName);
};

} // namespace cfg
