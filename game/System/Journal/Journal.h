#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What happened in this game, day by day, as the journal screen lists it: the game's own
// journal (Model::Game::Entries, written by the rules with each action's outcome) in the
// game's words. Texts may carry the reports' colour tags.
class Journal {
public:
    struct Entry {
        int32_t day = 0;
        std::string title; // "事件", "买入", "卖出", "银行", "医院", "租房"
        std::string text;
    };

    // Oldest first.
    static std::vector<Entry> Entries();
};
