#pragma once

#include "Gen/KeyedTable.h"
#include "Gen/PopupConfig.h"

namespace cfg::common {

// The help popups by Id; a help button whose Id has no row shows nothing.
class TbPopup : public KeyedTable<PopupConfig> {
public:
    explicit TbPopup(ByteBuf& buf)
        : KeyedTable<PopupConfig>(buf, &PopupConfig::DeserializePopupConfig, "TbPopup")
    {
    }
};

} // namespace cfg::common
