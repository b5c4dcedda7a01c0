/*
 * Checks that the global table, built directly from bytes, holds exactly one row. A good file
 * yields its two values; a wrong row count or a row cut short must raise an error from the
 * constructor.
 */
#include "Gen/common/TbGlobal.h"

#include "Gen/ByteBuf.h"
#include "Gen/SerializationError.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TbGlobalTest, FiveByteFileGivesStartCashAndDebt)
{
    cfg::ByteBuf buf(std::vector<uint8_t>{0x01, 0x87, 0xD0, 0x93, 0x88});
    const cfg::common::TbGlobal table(buf);
    EXPECT_EQ(table.Money(), 2000);
    EXPECT_EQ(table.Debt(), 5000);
    EXPECT_EQ(table.Data().ToString(), "{ money:2000,debt:5000,}");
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

// The counts are 2, 0 and -1, the last being 0xF0 followed by four bytes of the integer. The first
// case has a complete row after the count and is refused all the same.
INSTANTIATE_TEST_SUITE_P(Counts, TbGlobalCountTest,
                         ::testing::Values(std::vector<uint8_t>{0x02, 0x87, 0xD0, 0x93, 0x88},
                                           std::vector<uint8_t>{0x00},
                                           std::vector<uint8_t>{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));

TEST(TbGlobalTest, FileCutInsideTheRowRaises)
{
    // 0x93 announces a second byte that is missing. The braces below matter: with parentheses the
    // statement would declare a new variable named buf.
    cfg::ByteBuf buf(std::vector<uint8_t>{0x01, 0x87, 0xD0, 0x93});
    EXPECT_THROW(cfg::common::TbGlobal{buf}, cfg::SerializationError);
}

} // namespace
