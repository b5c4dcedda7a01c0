/*
 * Builds the guide's five steps in order, each pairing a main-screen object's name with its text;
 * debtRate goes into the third.
 */
#include "UI/Guide/GuideSteps.h"

std::vector<GuideStep> GuideSteps::All(const std::string& debtRate)
{
    return {
        {"Market", "这是今天的行情：每种货今天的价钱。价钱天天在变，低买高卖就能赚钱。"},
        {"MarketScroll", "先小买一笔试试：点一种货，数量先放在能买的四分之一，想全买就点“最多”。"},
        {"Status", "你欠着债，利息每天" + debtRate +
                       "，“日息”旁边写着每天要多付多少钱。利滚利很快，别拖到最后。"},
        {"Bank_Button", "手头宽裕了就来银行还债：还得越早，付的利息越少。"},
        {"StationList", "换乘一站就过去一天，行情跟着变。四十天后，看你挣了多少。"},
    };
}
