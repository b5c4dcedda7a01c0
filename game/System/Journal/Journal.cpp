/*
 * Dates an entry by PlayerData::Day when added, not when shown.
 */
#include "System/Journal/Journal.h"

#include "System/PlayerData.h"

void Journal::Add(std::string title, std::string text)
{
    entries.push_back({PlayerData::Day, std::move(title), std::move(text)});
}
