#pragma once

// Util is the game's one helper class, assembled from one base per concern so that each
// part lives in its own header: UIUtil (panels, requests, lookup). The random helpers join
// as a second base, RandomUtil, when they are added:
//
//     class Util : public UIUtil, public RandomUtil {};
//
// Static members are reached through Util as if declared there: Util::OpenUI<PanelMain>().

#include "Define/UIPath.h"
#include "System/UISystem/UISystem.h"
#include "Util/RandomUtil.h"
#include "Util/UIUtil.h"

class Util : public UIUtil, public RandomUtil {};
