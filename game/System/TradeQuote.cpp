#include "System/TradeQuote.h"

#include "System/Int32Math.h"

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
        Item after = item;
        after.Hold(WrapAdd(item.Num, count),
                   (item.Num > 0 ? item.TotalCost : 0) + int64_t{count} * item.Price);
        q.costAfter = after.Cost;
        return q;
    }
    const int32_t plain = WrapMul(count, item.Price);
    const int64_t cost = item.CostOf(count);
    int32_t cash = Floor0(WrapAdd(money, plain));
    const int64_t margin = int64_t{count} * item.Price - cost;
    if (margin > 0) {
        q.bonus = static_cast<int32_t>(margin);
        cash = Floor0(WrapAdd(cash, q.bonus));
    }
    q.total = WrapAdd(plain, q.bonus);
    q.gain = static_cast<int32_t>(int64_t{q.total} - cost);
    q.cashAfter = cash;
    q.loadAfter = WrapSub(cargoNum, count);
    q.costAfter = item.Cost;
    q.atLoss = margin < 0;
    return q;
}
