/*
 * Compiles the table sources of one folder into a scratch resource root. The constructor does all
 * the work; afterwards the object only gives out the root's path, which stays good for as long as
 * the object lives.
 */
#include "TableDir.h"

#include "Gen/TableKindName.h"
#include "Gen/TableSource.h"
#include "files/FileBytes.h"

#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

// A source that does not compile throws, and the scratch folder goes with the object.
TableDir::TableDir(const fs::path& sources)
{
    const fs::path& root = folder.Path();
    int compiled = 0;
    fs::create_directory(root / "Tables");
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() != ".tsv") continue;
        const auto kind = cfg::TableKindName::FromPath(entry.path().filename().string());
        // A .tsv whose name matches no table kind is passed over without an error.
        if (!kind) continue;
        const std::string name = entry.path().string();
        // The output keeps the source's stem: item_tbitem.tsv becomes Tables/item_tbitem.bytes.
        tools::WriteFile(root / "Tables" / (entry.path().stem().string() + ".bytes"),
                         cfg::TableSource::Compile(*kind, tools::ReadFile(entry.path()), name));
        ++compiled;
    }
    if (compiled == 0)
        throw std::runtime_error(sources.string() + ": no table source (common_tbglobal.tsv, "
                                                    "common_tbpopup.tsv, item_tbitem.tsv) in it");
}
