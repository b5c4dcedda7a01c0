/*
 * Checks that the daily seed depends only on the date and ruleset given and stays within 31 bits,
 * and that day numbers are given only for real dates in the exact form.
 */
#include "Model/DailySeed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(DailySeed, TheSameDateAndRulesetGiveTheSameSeedAndNeighboursDiffer)
{
    EXPECT_EQ(Model::DailySeed::Of("2027-01-02", "standard"),
              Model::DailySeed::Of("2027-01-02", "standard"));
    std::set<int64_t> seeds;
    for (int day = 1; day <= 28; ++day) {
        const std::string date =
            "2027-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        const int64_t seed = Model::DailySeed::Of(date, "standard");
        EXPECT_GE(seed, 0);
        EXPECT_LE(seed, 0x7fffffff);
        seeds.insert(seed);
        seeds.insert(Model::DailySeed::Of(date, "other"));
    }
    // 28 days under two rulesets make 56 seeds; any two alike would leave the set smaller.
    EXPECT_EQ(seeds.size(), 56u);
}

TEST(DailySeed, DayNumberCountsFromTheEpochAndRefusesDatesNotOnTheCalendar)
{
    // Day -1 is a valid answer, so a refusal has to be an empty optional and not a negative
    // number. 2000 is a leap year because 400 divides it; 1900 is not.
    const struct {
        const char* date;
        std::optional<int64_t> days;
    } cases[] = {
        {"1970-01-01", 0},
        {"1970-01-02", 1},
        {"2000-02-29", 11016},
        {"2027-01-02", 20820},
        {"1969-12-31", -1},
        {"2027-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-01-32", std::nullopt},
        {"2027-1-02", std::nullopt},
        {"2027/01/02", std::nullopt},
        {"", std::nullopt},
        {"20x7-01-02", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Model::DailySeed::DayNumber(c.date), c.days) << c.date;
}

} // namespace
