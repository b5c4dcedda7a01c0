/*
 * Checks that the global table accepts a file with one complete row and refuses others. OneRow
 * builds the valid bytes, and the failing cases are made from it by changing the count byte or
 * cutting the end, besides two short byte lists of their own. Both kinds of damage must raise a
 * SerializationError, and a wrong count must do so with its fixed message.
 */
#include "Gen/common/TbGlobal.h"

#include "Gen/ByteBuf.h"
#include "Gen/SerializationError.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// The one-row count, then the start's cash and debt and the economy's numbers.
std::vector<uint8_t> OneRow()
{
    cfg::ByteBuf buf;
    buf.WriteSize(1);
    cfg::GlobalConfig::Serialize(
        buf, {2000, 5000, 100, 100, 200, 1000, 1000, 40, 100, 10, 1000, 3500, 10});
    return buf.Bytes();
}

TEST(TbGlobalTest, OneRowFileGivesStartCashAndDebt)
{
    const std::vector<uint8_t> bytes = OneRow();
    // After the count, 2000 is 0x07D0 and 5000 is 0x1388; each takes two bytes, high byte first,
    // with 0x80 added to the first: 87 D0 and 93 88.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5),
              (std::vector<uint8_t>{0x01, 0x87, 0xD0, 0x93, 0x88}));
    cfg::ByteBuf buf(bytes);
    const cfg::common::TbGlobal table(buf);
    EXPECT_EQ(table.Money(), 2000);
    EXPECT_EQ(table.Debt(), 5000);
    EXPECT_EQ(table.Data().DayMax, 40);
}

class TbGlobalCountTest : public ::testing::TestWithParam<std::vector<uint8_t>> {};

TEST_P(TbGlobalCountTest, CountOtherThanOneIsRefusedWithItsMessage)
{
    cfg::ByteBuf buf(GetParam());
    try {
        cfg::common::TbGlobal table(buf);
        FAIL() << "built a global table with count byte " << int(GetParam()[0]);
    } catch (const cfg::SerializationError& e) {
        EXPECT_STREQ(e.what(), "table mode=one, but size != 1");
    }
}

std::vector<uint8_t> WithCount(uint8_t count)
{
    // The full row stays behind the changed count, so a refusal cannot be blamed on missing data.
    std::vector<uint8_t> bytes = OneRow();
    bytes[0] = count;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Counts, TbGlobalCountTest,
                         ::testing::Values(WithCount(0x02), std::vector<uint8_t>{0x00},
                                           std::vector<uint8_t>{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));

// The file of a table from before the economy moved into it ends after the debt.
TEST(TbGlobalTest, FileCutInsideTheRowRaises)
{
    // Four bytes end halfway through the debt, five right after it, and the last size lacks only
    // the final byte.
    for (const std::size_t size : {std::size_t{4}, std::size_t{5}, OneRow().size() - 1}) {
        const std::vector<uint8_t> bytes = OneRow();
        cfg::ByteBuf buf(
            std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        // The braces matter: with parentheses this statement would declare a new variable named
        // buf.
        EXPECT_THROW(cfg::common::TbGlobal{buf}, cfg::SerializationError) << size << " bytes";
    }
}

} // namespace
