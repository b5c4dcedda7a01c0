#pragma once

#include "Turn.h"

#include <cstdint>
#include <string_view>

// A way of playing: it sees the main screen once a day, after the day's reports, and makes
// its moves through the Turn. A bot keeps what it learns across the days of one game.
class Bot {
public:
    virtual ~Bot() = default;

    virtual std::string_view Name() const = 0;
    // Forget the last game.
    virtual void NewGame() {}
    virtual void Play(Turn& turn) = 0;
    // Where the day's journey goes, as a place on the line, where stations differ; -1 (or
    // the station it is at) for the next one along.
    virtual int32_t Destination(Turn&) { return -1; }
};
