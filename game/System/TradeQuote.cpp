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
    TradeQuote q;
    static_cast<Model::Quote&>(q) = Model::Quote::Of(good, isBuy, count, money, cargoNum);
    return q;
}
