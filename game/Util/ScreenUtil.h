#pragma once

// The screens' own members of Util: the opener of the trade dialog, which builds its
// argument array, and the check every screen makes of its resource before wiring it.
// Util (Util/Util.h) takes them by inheritance.

#include "System/ItemSystem/Item.h"

class UIPanel;

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

class ScreenUtil {
public:
    // The trade dialog for `item`: a purchase when `isBuy`, else a sale, with `num` the
    // largest quantity and, without `opening`, the starting one. No effect while a trade
    // dialog is open.
    // The dialog allows up to `num` units and opens at `opening` (at `num` without one).
    static void OpenPanelTrade(bool isBuy, std::shared_ptr<Item> item, int32_t num,
                               std::optional<int32_t> opening = std::nullopt);

    // Whether binding found every widget a screen wires. A resource that lacks one is
    // logged and the screen stays inert, rather than failing on the first missing widget.
    static bool AllBound(std::string_view resourcePath, std::initializer_list<const void*> widgets);

    // What the systems show without knowing the screens: the floating texts and the title
    // at start, the game-over screen in place of the main one, the test panel.
    static void OpenFirstScreens();
    static void ShowGameOver();
    static void OpenTestPanel();
    // The confirm dialog now open, or none.
    static const UIPanel* OpenConfirm();
    // The test panel's buttons: the one prefab loaded without a class of its own.
    static std::string_view TestButtonPrefab();
};
