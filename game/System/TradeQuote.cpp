#include "System/TradeQuote.h"

#include "Model/Int32Math.h"

namespace {

// The cash property never goes below 0.
int32_t Floor0(int32_t money)
{
    return money < 0 ? 0 : money;
}

} // namespace

TradeQuote TradeQuote::Of(const Item& item, bool isBuy, int32_t count, int32_t money,
                          int32_t cargoNum)
{
    TradeQuote q;
    if (isBuy) {
        q.total = WrapMul(count, item.Price);
        q.cashAfter = Floor0(WrapSub(money, q.total));
        q.loadAfter = WrapAdd(cargoNum, count);
        const int32_t newNum = WrapAdd(item.Num, count);
        q.costAfter = newNum == 0 ? item.Cost
                                  : WrapDiv(WrapAdd(WrapMul(item.Cost, item.Num), q.total), newNum);
        return q;
    }
    const int32_t plain = WrapMul(count, item.Price);
    int32_t cash = Floor0(WrapAdd(money, plain));
    if (item.Price > item.Cost) {
        q.bonus = WrapMul(WrapSub(item.Price, item.Cost), count);
        cash = Floor0(WrapAdd(cash, q.bonus));
    }
    q.total = WrapAdd(plain, q.bonus);
    q.gain = WrapSub(q.total, WrapMul(count, item.Cost));
    q.cashAfter = cash;
    q.loadAfter = WrapSub(cargoNum, count);
    q.costAfter = item.Cost;
    q.atLoss = item.Price < item.Cost;
    return q;
}
