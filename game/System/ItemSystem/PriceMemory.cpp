/*
 * Keeps one running low and high per good id, handed out by copy.
 */
#include "System/ItemSystem/PriceMemory.h"

#include <algorithm>

void PriceMemory::See(const Item& item)
{
    // The first price is both ends: 50, then 40, leaves 40 to 50.
    const auto [it, fresh] = seen.try_emplace(item.Id, Range{item.Price, item.Price});
    if (fresh) return;
    it->second.low = std::min(it->second.low, item.Price);
    it->second.high = std::max(it->second.high, item.Price);
}

std::optional<PriceMemory::Range> PriceMemory::Get(int32_t id)
{
    const auto it = seen.find(id);
    if (it == seen.end()) return std::nullopt;
    return it->second;
}
