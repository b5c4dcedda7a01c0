#pragma once

#include <string>

// One daily report the player has not read yet.
class SavedReport {
public:
    std::string Title;
    std::string Content;
};
