#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What happened in this game, day by day: the daily reports as they were queued and the
// player's trades and other actions with their amounts, so a report closed with OK can
// be read again. Texts may carry the reports' colour tags. A new game starts an empty
// journal. Part of a game's state: a saved game stores Entries().
class Journal {
public:
    struct Entry {
        int32_t day = 0;
        std::string title; // "事件", "买入", "卖出", "银行", "医院", "租房"
        std::string text;
    };

    // Appends an entry for the current day.
    static void Add(std::string title, std::string text);
    // Oldest first.
    static const std::vector<Entry>& Entries() { return entries; }
    static void Clear() { entries.clear(); }
    static void Restore(std::vector<Entry> saved) { entries = std::move(saved); }

private:
    static inline std::vector<Entry> entries;
};
