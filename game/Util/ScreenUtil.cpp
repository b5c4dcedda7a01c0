/*
 * Opens, closes and looks up the screens by panel type, so that callers need this class's header
 * and none of the panels' own. No state is kept here; the work goes on to Util and UISystem.
 */
#include "Util/ScreenUtil.h"

#include "System/Log.h"
#include "UI/Common/PanelConfirm.h"
#include "UI/FlyText/PanelFlyText.h"
#include "UI/Main/PanelMain.h"
#include "UI/Over/PanelOver.h"
#include "UI/Test/PanelTest.h"
#include "UI/Title/PanelTitle.h"
#include "UI/Trade/PanelTrade.h"
#include "Util/Util.h"

#include <string>

void ScreenUtil::OpenPanelTrade(bool isBuy, std::shared_ptr<Item> item, int32_t num,
                                std::optional<int32_t> opening)
{
    // The dialog reads these by position. With num 20 and no opening, both the largest and the
    // starting quantity are 20.
    Util::OpenUI<PanelTrade>(Args{isBuy, std::move(item), num, opening.value_or(num)});
}

bool ScreenUtil::AllBound(std::string_view resourcePath, std::initializer_list<const void*> widgets)
{
    for (const void* widget : widgets)
        if (!widget) {
            // Returns at the first null widget, so a resource that lacks several is logged once.
            Log::Error("界面资源缺少控件:" + std::string(resourcePath));
            return false;
        }
    return true;
}

void ScreenUtil::OpenFirstScreens()
{
    Util::OpenUI<PanelFlyText>(EmptyArgs);
    Util::OpenUI<PanelTitle>(EmptyArgs);
}

void ScreenUtil::ShowGameOver()
{
    Util::CloseUI<PanelMain>();
    Util::OpenUI<PanelOver>(EmptyArgs);
}

void ScreenUtil::OpenTestPanel()
{
    Util::OpenUI<PanelTest>(EmptyArgs);
}

const UIPanel* ScreenUtil::OpenConfirm()
{
    return UISystem::GetOpenPanel(PanelConfirm::Prefab);
}

std::string_view ScreenUtil::TestButtonPrefab()
{
    return PanelTest::ButtonPrefab;
}
