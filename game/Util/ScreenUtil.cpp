/*
 * Packs the trade dialog's arguments and checks a screen's bound widgets, logging the resource
 * path at the first null one.
 */
#include "Util/ScreenUtil.h"

#include "System/Log.h"
#include "UI/Trade/PanelTrade.h"
#include "Util/Util.h"

#include <string>

void ScreenUtil::OpenPanelTrade(bool isBuy, std::shared_ptr<Item> item, int32_t num)
{
    // PanelTrade::OnOpen reads these by position and exact type.
    Util::OpenUI<PanelTrade>(Args{isBuy, std::move(item), num});
}

bool ScreenUtil::AllBound(std::string_view resourcePath, std::initializer_list<const void*> widgets)
{
    for (const void* widget : widgets)
        if (!widget) {
            Log::Error("界面资源缺少控件:" + std::string(resourcePath));
            return false;
        }
    return true;
}
