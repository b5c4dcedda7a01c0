#include "TableDir.h"

#include "Gen/TableKindName.h"
#include "Gen/TableSource.h"
#include "files/FileBytes.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fresh folder of our own under the shared temporary folder: mkdtemp picks a name no
// one holds, so several folders may live in one process (a test tries several catalogues)
// and nothing planted there beforehand is written through or removed.
fs::path MakeOwnFolder()
{
    std::string pattern = (fs::temp_directory_path() / "fortydays-sim-tables-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(pattern + ": cannot create a temporary folder");
    return pattern;
}

} // namespace

TableDir::TableDir(const fs::path& sources) : root(MakeOwnFolder())
{
    int compiled = 0;
    try {
        fs::create_directory(root / "Tables");
        for (const auto& entry : fs::directory_iterator(sources)) {
            if (entry.path().extension() != ".tsv") continue;
            const auto kind = cfg::TableKindName::FromPath(entry.path().filename().string());
            if (!kind) continue;
            const std::string name = entry.path().string();
            tools::WriteFile(root / "Tables" / (entry.path().stem().string() + ".bytes"),
                             cfg::TableSource::Compile(*kind, tools::ReadFile(entry.path()), name));
            ++compiled;
        }
        if (compiled == 0)
            throw std::runtime_error(sources.string() +
                                     ": no table source (common_tbglobal.tsv, "
                                     "common_tbpopup.tsv, item_tbitem.tsv) in it");
    } catch (...) {
        std::error_code ec;
        fs::remove_all(root, ec);
        throw;
    }
}

TableDir::~TableDir()
{
    std::error_code ec;
    fs::remove_all(root, ec);
}
