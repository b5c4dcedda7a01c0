#include "Model/Quote.h"

#include "Model/Int32Math.h"

namespace Model {
namespace {

int32_t Floor0(int32_t money)
{
    return money < 0 ? 0 : money;
}

} // namespace

// The cost becomes the average over all units held; on an empty stock the old cost
// weighs nothing. A sale at a profit pays the margin a second time.
Quote Quote::Of(const Good& good, bool isBuy, int32_t count, int32_t money, int32_t cargoNum,
                bool marginPaidTwice)
{
    Quote q;
    if (isBuy) {
        q.total = WrapMul(count, good.Price);
        q.cashAfter = Floor0(WrapSub(money, q.total));
        q.loadAfter = WrapAdd(cargoNum, count);
        q.numAfter = WrapAdd(good.Num, count);
        q.costAfter = q.numAfter == 0
                          ? good.Cost
                          : WrapDiv(WrapAdd(WrapMul(good.Cost, good.Num), q.total), q.numAfter);
        return q;
    }
    const int32_t plain = WrapMul(count, good.Price);
    int32_t cash = Floor0(WrapAdd(money, plain));
    if (marginPaidTwice && good.Price > good.Cost) {
        q.bonus = WrapMul(WrapSub(good.Price, good.Cost), count);
        cash = Floor0(WrapAdd(cash, q.bonus));
    }
    q.total = WrapAdd(plain, q.bonus);
    q.gain = WrapSub(q.total, WrapMul(count, good.Cost));
    q.cashAfter = cash;
    q.loadAfter = WrapSub(cargoNum, count);
    q.costAfter = good.Cost;
    q.numAfter = WrapSub(good.Num, count);
    q.atLoss = good.Price < good.Cost;
    return q;
}

} // namespace Model
