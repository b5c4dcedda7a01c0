#include "Model/Quote.h"

#include "Model/Int32Math.h"

namespace Model {
namespace {

int32_t Floor0(int32_t money)
{
    return money < 0 ? 0 : money;
}

} // namespace

// A purchase joins the holding at what it cost, the average following from the total; on
// an empty stock nothing of an old cost remains. A sale at a profit pays the margin over
// what the units sold cost a second time, where the rules pay it (marginPaidTwice).
Quote Quote::Of(const Good& good, bool isBuy, int32_t count, int32_t money, int32_t cargoNum,
                bool marginPaidTwice)
{
    Quote q;
    if (isBuy) {
        q.total = WrapMul(count, good.Price);
        q.cashAfter = Floor0(WrapSub(money, q.total));
        q.loadAfter = WrapAdd(cargoNum, count);
        Good after = good;
        after.Hold(WrapAdd(good.Num, count),
                   (good.Num > 0 ? good.TotalCost : 0) + int64_t{count} * good.Price);
        q.costAfter = after.Cost;
        q.numAfter = after.Num;
        q.totalCostAfter = after.TotalCost;
        return q;
    }
    const int32_t plain = WrapMul(count, good.Price);
    const int64_t cost = good.CostOf(count);
    int32_t cash = Floor0(WrapAdd(money, plain));
    const int64_t margin = int64_t{count} * good.Price - cost;
    if (marginPaidTwice && margin > 0) {
        q.bonus = static_cast<int32_t>(margin);
        cash = Floor0(WrapAdd(cash, q.bonus));
    }
    q.total = WrapAdd(plain, q.bonus);
    q.gain = static_cast<int32_t>(int64_t{q.total} - cost);
    q.cashAfter = cash;
    q.loadAfter = WrapSub(cargoNum, count);
    q.costAfter = good.Cost;
    q.numAfter = WrapSub(good.Num, count);
    q.totalCostAfter = good.TotalCost - cost;
    q.atLoss = margin < 0;
    return q;
}

} // namespace Model
