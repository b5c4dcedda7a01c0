#include "Util/ScreenUtil.h"

#include "UI/Trade/PanelTrade.h"
#include "Util/Util.h"

void ScreenUtil::OpenPanelTrade(bool isBuy, std::shared_ptr<Item> item, int32_t num)
{
    Util::OpenUI<PanelTrade>(Args{isBuy, std::move(item), num});
}
