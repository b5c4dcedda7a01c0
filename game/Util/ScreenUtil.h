#pragma once

// The screens' own members of Util: the opener of the trade dialog, which builds its
// argument array. Util (Util/Util.h) takes it by inheritance.

#include "System/ItemSystem/Item.h"

#include <cstdint>
#include <memory>

class ScreenUtil {
public:
    // The trade dialog for `item`: a purchase when `isBuy`, else a sale, with `num` the
    // largest quantity and the starting one. No effect while a trade dialog is open.
    static void OpenPanelTrade(bool isBuy, std::shared_ptr<Item> item, int32_t num);
};
