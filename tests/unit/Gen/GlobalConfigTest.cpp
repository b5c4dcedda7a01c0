/*
 * Checks that a global configuration row survives being written to bytes and read back, and that
 * reading refuses values out of range. Each test starts from the row Classic() gives, serializes
 * it into a ByteBuf and reads it from a second buffer made of the same bytes. The range tests
 * spoil one field before writing and compare the whole error message.
 */
#include "Gen/GlobalConfig.h"

#include "Gen/ByteBuf.h"
#include "Gen/SerializationError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

cfg::GlobalConfig::Fields Classic()
{
    // Values go in by position, so reordering Fields would shift them: 200 is MoneyRate, 40 is
    // DayMax and 3500 is HospitalPriceMult.
    return {2000, 5000, 100, 100, 200, 1000, 1000, 40, 100, 10, 1000, 3500, 10};
}

TEST(GlobalConfigTest, ReadsItsFieldsInOrderAndPrintsThem)
{
    cfg::ByteBuf out;
    cfg::GlobalConfig::Serialize(out, Classic());
    // Varints: 2000 is two bytes, 5000 three, the economy one to three each.
    const std::vector<uint8_t> head{0x87, 0xD0, 0x93, 0x88};
    // The size is checked first because std::equal with three iterators reads as many bytes as
    // head has, without a bound on the other side. The expected bytes are 2000 as 07 D0 and 5000
    // as 13 88, high byte first, with 0x80 added to the first byte of each.
    ASSERT_GE(out.Bytes().size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), out.Bytes().begin()));
    cfg::ByteBuf buf(out.Bytes());
    const auto row = cfg::GlobalConfig::DeserializeGlobalConfig(buf);
    // Nothing left over means that reading used up exactly what writing produced.
    EXPECT_EQ(buf.Remaining(), 0u);
    EXPECT_EQ(row->Money, 2000);
    EXPECT_EQ(row->Debt, 5000);
    EXPECT_EQ(row->MoneyRate, 200);
    EXPECT_EQ(row->IllegalCost, 10);
    EXPECT_EQ(row->ToString(),
              "{ money:2000,debt:5000,fullHP:100,reputation:100,moneyRate:200,debtRate:1000,"
              "scoreMult:1000,dayMax:40,cargoNumMax:100,rentStep:10,cargoPriceMult:1000,"
              "hospitalPriceMult:3500,illegalCost:10,}");
}

struct BadValue {
    const char* name;
    // A pointer to a member, so one test body can spoil whichever field the case names.
    int32_t cfg::GlobalConfig::Fields::*field;
    int32_t value;
    const char* message;
};

void PrintTo(const BadValue& bad, std::ostream* os)
{
    *os << bad.name;
}

class GlobalConfigRangeTest : public ::testing::TestWithParam<BadValue> {};

// A value the game cannot be played with is refused when the table is read, so a
// hand-made or damaged table file never starts a game.
TEST_P(GlobalConfigRangeTest, ValueOutOfRangeIsRefusedWithItsMessage)
{
    // All other fields keep good values, so the message can only be about the spoiled one.
    cfg::GlobalConfig::Fields row = Classic();
    row.*GetParam().field = GetParam().value;
    cfg::ByteBuf out;
    // Writing has to accept the bad value. It stands outside the try block, so an exception here
    // would fail the test.
    cfg::GlobalConfig::Serialize(out, row);
    cfg::ByteBuf buf(out.Bytes());
    try {
        cfg::GlobalConfig config(buf);
        FAIL() << "read " << config.ToString();
    } catch (const cfg::SerializationError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

using F = cfg::GlobalConfig::Fields;

// Most values lie just past a limit, such as 0 below 1 or 10001 above 10000. INT32_MIN and
// INT32_MAX also show that the extremes come back from the bytes with sign and size intact, since
// the message prints them.
INSTANTIATE_TEST_SUITE_P(
    Values, GlobalConfigRangeTest,
    ::testing::Values(
        BadValue{"NoHealth", &F::FullHP, 0, "FullHP: 0 is out of range 1..1000000"},
        BadValue{"NoReputation", &F::Reputation, 0, "Reputation: 0 is out of range 1..1000000"},
        BadValue{"NegativeMoneyRate", &F::MoneyRate, -1, "MoneyRate: -1 is out of range 0..10000"},
        BadValue{"DebtRateOverAHundredPercent", &F::DebtRate, 10'001,
                 "DebtRate: 10001 is out of range 0..10000"},
        BadValue{"NegativeScoreMult", &F::ScoreMult, -5,
                 "ScoreMult: -5 is out of range 0..1000000"},
        BadValue{"NoDays", &F::DayMax, 0, "DayMax: 0 is out of range 1..10000"},
        BadValue{"NoRentStep", &F::RentStep, 0, "RentStep: 0 is out of range 1..1000000"},
        BadValue{"WarehouseBelowOneStep", &F::CargoNumMax, 9,
                 "CargoNumMax: 9 is out of range 10..1000000"},
        BadValue{"HugeRent", &F::CargoPriceMult, INT32_MAX,
                 "CargoPriceMult: 2147483647 is out of range 0..1000000"},
        BadValue{"NegativeHospital", &F::HospitalPriceMult, -1,
                 "HospitalPriceMult: -1 is out of range 0..1000000"},
        BadValue{"NegativeIllegalCost", &F::IllegalCost, INT32_MIN,
                 "IllegalCost: -2147483648 is out of range 0..1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
