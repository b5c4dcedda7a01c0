/*
 * Builds the trade dialog's quote by copying the model's result into its base part.
 */
#include "System/TradeQuote.h"

#include "Model/Quote.h"

TradeQuote TradeQuote::Of(const Item& item, bool isBuy, int32_t count, int32_t money,
                          int32_t cargoNum)
{
    TradeQuote q;
    static_cast<Model::Quote&>(q) = Model::Quote::Of(item, isBuy, count, money, cargoNum);
    return q;
}
