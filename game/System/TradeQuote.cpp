#include "System/TradeQuote.h"

#include "Model/Quote.h"

// The rule is the model's; this is its form for a good of the market.
TradeQuote TradeQuote::Of(const Item& item, bool isBuy, int32_t count, int32_t money,
                          int32_t cargoNum)
{
    Model::Good good;
    good.Price = item.Price;
    good.Cost = item.Cost;
    good.Num = item.Num;
    good.TotalCost = item.TotalCost;
    const Model::Quote m = Model::Quote::Of(good, isBuy, count, money, cargoNum);
    TradeQuote q;
    q.total = m.total;
    q.bonus = m.bonus;
    q.gain = m.gain;
    q.cashAfter = m.cashAfter;
    q.loadAfter = m.loadAfter;
    q.costAfter = m.costAfter;
    q.numAfter = m.numAfter;
    q.totalCostAfter = m.totalCostAfter;
    q.atLoss = m.atLoss;
    return q;
}
