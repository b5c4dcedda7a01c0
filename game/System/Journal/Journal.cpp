/*
 * Builds the journal's rows anew on each call, wording every entry from its kind and the rules now
 * in force.
 */
#include "System/Journal/Journal.h"

#include "Model/Texts.h"
#include "System/PlayerData.h"

std::vector<Journal::Entry> Journal::Entries()
{
    std::vector<Entry> entries;
    for (const Model::JournalEntry& entry : *PlayerData::Game().Entries)
        entries.push_back({entry.Day, std::string(Model::Texts::EntryTitle(entry.KindOf())),
                           Model::Texts::EntryText(entry, PlayerData::Rules())});
    return entries;
}
