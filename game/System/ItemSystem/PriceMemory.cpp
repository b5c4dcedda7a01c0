/*
 * Searches the game's price ranges in order; the first with the id wins.
 */
#include "System/ItemSystem/PriceMemory.h"

#include "System/PlayerData.h"

std::optional<PriceMemory::Range> PriceMemory::Get(int32_t id)
{
    for (const Model::PriceRange& range : *PlayerData::Game().Seen)
        if (range.Id == id) return Range{range.Low, range.High};
    return std::nullopt;
}
