#pragma once

// Util is the game's one helper class, assembled from one base per concern so that each
// part lives in its own header: UIUtil (panels, requests, lookup), RandomUtil (the shared
// generator and random picks) and ScreenUtil (the screens' own openers).
//
// Static members are reached through Util as if declared there: Util::OpenUI<PanelMain>().

#include "System/UISystem/UISystem.h"
#include "Util/RandomUtil.h"
#include "Util/ScreenUtil.h"
#include "Util/UIUtil.h"

class Util : public UIUtil, public RandomUtil, public ScreenUtil {};

template <class T> T* UIUtil::OpenUI(const Args& args)
{
    return UISystem::OpenUIPanel<T>(args);
}

template <class T> void UIUtil::CloseUI()
{
    UISystem::CloseUIPanel(std::string(T::Prefab));
}
