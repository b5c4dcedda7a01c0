#pragma once

#include "Gen/ByteBuf.h"
#include "Gen/common/TbGlobal.h"
#include "Gen/common/TbPopup.h"
#include "Gen/item/TbItem.h"

#include <functional>
#include <string>

namespace cfg {

// Every configuration table of the game, loaded once at start and read-only afterwards.
// The loader maps a file name ("common_tbglobal", "common_tbpopup", "item_tbitem") to a
// buffer over that file's bytes; it throws when the file cannot be had. Any failure, the
// loader's or the decoding's, leaves as TableLoadError naming the file, and no Tables
// object exists: the game never runs on part of its configuration.
class Tables {
public:
    using Loader = std::function<ByteBuf(const std::string& file)>;

    explicit Tables(const Loader& loader);

    const common::TbGlobal& TbGlobal() const { return tbGlobal; }
    const common::TbPopup& TbPopup() const { return tbPopup; }
    const item::TbItem& TbItem() const { return tbItem; }

private:
    template <typename Table> static Table Load(const Loader& loader, const std::string& file);
    void ResolveRef() const;

    // NOTE: declared in loading order; the constructor's initialisers rely on it.
    common::TbGlobal tbGlobal;
    common::TbPopup tbPopup;
    item::TbItem tbItem;
};

} // namespace cfg
