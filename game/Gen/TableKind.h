#pragma once

namespace cfg {

enum class TableKind { Global, Popup, Item };

} // namespace cfg
