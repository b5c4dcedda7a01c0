/*
 * Builds a ruleset from table files on disk: a callback finds and reads each table asked for, the
 * tables are decoded from those bytes, and the result is checked before it is returned.
 */
#include "Model/RulesetFiles.h"

#include "Gen/TableLoadError.h"
#include "Gen/Tables.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace Model {

Ruleset RulesetFiles::Load(const std::vector<fs::path>& roots)
{
    const auto read = [&roots](const std::string& file) {
        for (const fs::path& root : roots) {
            const fs::path path = root / "Tables" / (file + ".bytes");
            std::error_code ec;
            // With the error_code overload a root that cannot be queried counts as not having the
            // file, and the next root is tried.
            if (!fs::is_regular_file(path, ec)) continue;
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            // A failed open sets failbit without eofbit, which is the case caught here.
            if (!in.eof() && in.fail())
                throw cfg::TableLoadError(file, path.string() + ": unreadable");
            return cfg::ByteBuf(std::move(bytes));
        }
        throw cfg::TableLoadError(file, "the resource Tables/" + file + " is missing");
    };
    try {
        Ruleset rules = Ruleset::From(cfg::Tables(read));
        // An empty catalogue is refused here too.
        if (std::none_of(rules.InPlay.begin(), rules.InPlay.end(), [](bool in) { return in; }))
            throw std::runtime_error("no good has IsInit true; the market would be empty");
        return rules;
    } catch (const cfg::TableLoadError& e) {
        throw std::runtime_error(std::string("the game cannot start: ") + e.what());
    }
}

} // namespace Model
