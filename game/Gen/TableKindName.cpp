/*
 * Maps table kinds to their file names and back, using Of as the single list of names for both
 * directions.
 */
#include "Gen/TableKindName.h"

#include <array>

namespace cfg {

namespace {

// FromPath tries only the kinds listed here.
constexpr std::array kinds{TableKind::Global, TableKind::Popup, TableKind::Item};

} // namespace

std::string_view TableKindName::Of(TableKind kind)
{
    switch (kind) {
    case TableKind::Global: return "common_tbglobal";
    case TableKind::Popup: return "common_tbpopup";
    case TableKind::Item: return "item_tbitem";
    }
    return {};
}

std::optional<TableKind> TableKindName::FromPath(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // Cuts at the first dot; without one, the whole name stays.
    path = path.substr(0, path.find('.'));
    for (const TableKind kind : kinds)
        if (Of(kind) == path) return kind;
    return std::nullopt;
}

} // namespace cfg
