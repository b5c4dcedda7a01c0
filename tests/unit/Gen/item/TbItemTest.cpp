/*
 * Checks the goods table, which offers its rows both as a list in file order and as a map by Id.
 * Files are built in memory from a list of ids, then damaged or extended where a test needs it.
 * Lookups, empty tables, cut files, trailing bytes and repeated ids each have their own expected
 * outcome.
 */
#include "Gen/item/TbItem.h"

#include "Gen/ByteBuf.h"
#include "Gen/DuplicateKeyError.h"
#include "Gen/ItemConfig.h"
#include "Gen/KeyNotFoundError.h"
#include "Gen/SerializationError.h"

#include <gtest/gtest.h>

#include <vector>

using cfg::ByteBuf;
using cfg::item::TbItem;

namespace {

void WriteItem(ByteBuf& buf, int32_t id, const char* name)
{
    cfg::ItemConfig::Serialize(buf, {id, name, 100, 50, true, false});
}

// The ids set both the row count and the order; the other values are the same in all rows.
ByteBuf ItemFile(const std::vector<int32_t>& ids)
{
    ByteBuf buf;
    buf.WriteSize(static_cast<int32_t>(ids.size()));
    for (const int32_t id : ids)
        WriteItem(buf, id, "货");
    return buf;
}

TEST(TbItemTest, ListKeepsFileOrderAndSharesRowsWithTheMap)
{
    // The ids are out of numerical order, so a list sorted by Id would fail.
    auto buf = ItemFile({30, 10, 20});
    const TbItem table(buf);
    ASSERT_EQ(table.DataList().size(), 3u);
    EXPECT_EQ(table.DataList()[0]->Id, 30);
    EXPECT_EQ(table.DataList()[1]->Id, 10);
    EXPECT_EQ(table.DataList()[2]->Id, 20);
    // These compare the row pointers and not the contents: every way to a row must lead to the
    // same object.
    EXPECT_EQ(table.DataMap().at(10), table.DataList()[1]);
    EXPECT_EQ(table.Get(20), table.DataList()[2]);
    EXPECT_EQ(table[30], table.DataList()[0]);
    EXPECT_EQ(table.GetOrDefault(10), table.DataList()[1]);
}

TEST(TbItemTest, MissingIdIsNullForGetOrDefaultAndAnErrorForGet)
{
    auto buf = ItemFile({1});
    const TbItem table(buf);
    EXPECT_EQ(table.GetOrDefault(2), nullptr);
    EXPECT_THROW(table.Get(2), cfg::KeyNotFoundError);
    EXPECT_THROW(table[2], cfg::KeyNotFoundError);
}

class TbItemEmptyTest : public ::testing::TestWithParam<std::vector<uint8_t>> {};

TEST_P(TbItemEmptyTest, ZeroOrNegativeCountGivesAnEmptyTable)
{
    ByteBuf buf(GetParam());
    const TbItem table(buf);
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_TRUE(table.DataMap().empty());
    EXPECT_EQ(table.GetOrDefault(0), nullptr);
}

// The counts are 0, -2147483647 (0x80000001) and -1. Unlike the global table, this one takes them
// as no rows.
INSTANTIATE_TEST_SUITE_P(Counts, TbItemEmptyTest,
                         ::testing::Values(std::vector<uint8_t>{0x00},
                                           std::vector<uint8_t>{0xF0, 0x80, 0x00, 0x00, 0x01},
                                           std::vector<uint8_t>{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));

TEST(TbItemTest, FileCutInsideTheLastRowRaises)
{
    // The plain auto copies the bytes, so they remain after the temporary buffer is gone.
    auto whole = ItemFile({1, 2}).Bytes();
    whole.pop_back(); // the last row's IsIllegal
    ByteBuf buf(whole);
    EXPECT_THROW(TbItem{buf}, cfg::SerializationError);
}

TEST(TbItemTest, BytesAfterTheLastRowAreIgnored)
{
    auto bytes = ItemFile({1, 2}).Bytes();
    bytes.insert(bytes.end(), {0xDE, 0xAD});
    ByteBuf buf(bytes);
    EXPECT_EQ(TbItem(buf).DataList().size(), 2u);
    // The table stops after the rows it counted and leaves the two added bytes unread in the
    // caller's buffer.
    EXPECT_EQ(buf.Remaining(), 2u);
}

TEST(TbItemTest, DuplicateIdRefusesTheTable)
{
    // The repeated Id is not next to its first use, so comparing neighbouring rows would miss it.
    auto buf = ItemFile({4, 5, 4});
    try {
        TbItem table(buf);
        FAIL() << "built a table with two rows of Id 4";
    } catch (const cfg::DuplicateKeyError& e) {
        EXPECT_EQ(e.Key(), 4);
    }
}

} // namespace
