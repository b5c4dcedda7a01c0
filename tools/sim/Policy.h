#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A way of playing written as numbers, so that a search can tune it: when to buy and sell
// by where a price lies in its catalogue band (0 the bottom, 1 the top), when to repay,
// rent, heal, how much contraband to sell, how to pick the next station, how much of the
// cash one good may take, when to turn the stock into cash, how heavy a load to carry and
// how long to borrow, and which way along the line to go when no station is weighed.
struct Policy {
    enum Param : size_t {
        BUY_BELOW,    // buy a good priced at or below this band position
        SELL_ABOVE,   // sell only at or above this band position
        MIN_GAIN,     // ... and only above cost × (1 + this)
        REPAY_COVER,  // repay in full once the cash is this many times the debt
        REPAY_DAY,    // from this day on, repay whatever the cash allows
        RENT_CASH,    // rent more room while the cash is this many times its price
        HEAL_BELOW,   // go to hospital below this health
        CONTRABAND,   // contraband sales at most, in a game
        STATION_SELL, // weight of where the held goods fetch most
        STATION_BUY,  // weight of where goods are cheapest
        SPEND_SHARE,  // of the day's cash one good may take
        DUMP_DAYS,    // in the last this many days sell everything and buy nothing
        LOAD_CAP,     // never hold more units than this
        BORROW_UNTIL, // borrow all the bank lends before this day
        BACKWARDS,    // above 0.5, walk the line the other way when no station is weighed
        COUNT,
    };
    static constexpr size_t Count = COUNT;

    struct Range {
        std::string_view name;
        double low;
        double high;
    };
    // Each number's name and the range a search explores.
    static const std::array<Range, Count>& Ranges();

    std::array<double, Count> v{};

    double operator[](Param p) const { return v[p]; }
    double& operator[](Param p) { return v[p]; }

    // One line: name=value for each number.
    std::string Text() const;
    // A policy read back from Text(); numbers it does not name stay at `base`'s.
    static Policy Parse(std::string_view text, const Policy& base);
};
