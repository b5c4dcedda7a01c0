/*
 * Turns a date and a ruleset into a repeatable seed, and a date into a day count. Of chains Mix
 * over its parts, then Finish scrambles the total. Of takes the date as plain bytes; DayNumber is
 * what checks it.
 */
#include "Model/DailySeed.h"

namespace Model {

namespace {

// FNV-1a over the bytes, then the SplitMix64 finaliser to spread nearby dates apart.
uint64_t Mix(std::string_view text, uint64_t hash)
{
    for (const char c : text) {
        // Without the cast, a byte above 127 would sign-extend where char is signed and change the
        // hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

uint64_t Finish(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

bool Digits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

int64_t Number(std::string_view digits)
{
    int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

int64_t DailySeed::Of(std::string_view date, std::string_view ruleset)
{
    uint64_t hash = Mix("fortydays daily", 0xcbf29ce484222325ULL);
    hash = Mix(ruleset, hash);
    // The separator keeps "ab" with "c" apart from "a" with "bc".
    hash = Mix("|", hash);
    hash = Mix(date, hash);
    return static_cast<int64_t>(Finish(hash) & 0x7fffffffULL);
}

std::optional<int64_t> DailySeed::DayNumber(std::string_view date)
{
    // The length is tested first, so the fixed indexes stay in bounds.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    const std::string_view y = date.substr(0, 4), m = date.substr(5, 2), d = date.substr(8, 2);
    if (!Digits(y) || !Digits(m) || !Digits(d)) return std::nullopt;
    const int64_t year = Number(y), month = Number(m), day = Number(d);
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int64_t last = MonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > last) return std::nullopt;
    // The civil-from-days inverse (proleptic Gregorian), counted from 1970-01-01.
    const int64_t yy = year - (month <= 2 ? 1 : 0);
    // Years start in March here, so a leap day comes last. 1970-01-01 gives yy 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 = 0.
    const int64_t era = yy / 400;
    const int64_t yoe = yy - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace Model
