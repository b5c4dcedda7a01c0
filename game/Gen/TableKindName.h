#pragma once

#include "Gen/TableKind.h"

#include <optional>
#include <string_view>

namespace cfg {

// The file name of each table, shared by its source, its binary file and the loader:
// "common_tbglobal", "common_tbpopup", "item_tbitem".
class TableKindName {
public:
    static std::string_view Of(TableKind kind);
    // The kind named by a path's file name without folders and extension, if any.
    static std::optional<TableKind> FromPath(std::string_view path);
};

} // namespace cfg
