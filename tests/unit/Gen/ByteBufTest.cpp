/*
 * Pins down the byte format that ByteBuf reads and writes, so that a change to it cannot pass
 * unnoticed. Integers take one to five bytes, and a string is such an integer followed by that
 * many bytes, so the integer tests underlie the string ones. Some tests read fixed bytes, others
 * read back what the same buffer has just written. Input that ends too early must raise
 * SerializationError.
 */
#include "Gen/ByteBuf.h"

#include "Gen/SerializationError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <ostream>

using cfg::ByteBuf;
using cfg::SerializationError;

namespace {

struct IntCase {
    std::vector<uint8_t> bytes;
    int32_t value;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << c.value;
}

class ByteBufIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ByteBufIntTest, ReadsTheValueAndConsumesExactlyItsBytes)
{
    ByteBuf buf(GetParam().bytes);
    EXPECT_EQ(buf.ReadInt(), GetParam().value);
    EXPECT_EQ(buf.Remaining(), 0u);
}

// The leading one bits of the first byte tell how many bytes follow, and the rest of the value
// comes high byte first. In 0x87 0xD0 the mark is 10, which leaves 0x07 and 0xD0, or 0x7D0 = 2000.
// Longer forms than a value needs, as the two for 5, are still read.
INSTANTIATE_TEST_SUITE_P(
    Forms, ByteBufIntTest,
    ::testing::Values(IntCase{{0x64}, 100}, IntCase{{0x87, 0xD0}, 2000},
                      IntCase{{0xC1, 0x86, 0xA0}, 100000},
                      IntCase{{0xE1, 0x23, 0x45, 0x67}, 0x1234567},
                      IntCase{{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
                      IntCase{{0xF0, 0xFF, 0xFF, 0xFF, 0xFE}, -2},
                      IntCase{{0xFF, 0x00, 0x00, 0x00, 0x07}, 7}, // low bits of h are ignored
                      IntCase{{0x80, 0x05}, 5}, IntCase{{0xE0, 0x00, 0x00, 0x05}, 5},
                      IntCase{{0xF0, 0x7F, 0xFF, 0xFF, 0xFF}, INT32_MAX},
                      IntCase{{0xF0, 0x80, 0x00, 0x00, 0x00}, INT32_MIN}));

TEST(ByteBufTest, WritesEveryIntInTheShortestFormAndReadsItBack)
{
    for (const int32_t value : {0, 0x7F, 0x80, 0x3FFF, 0x4000, 0x1FFFFF, 0x200000, 0xFFFFFFF,
                                0x10000000, INT32_MAX, -1, INT32_MIN}) {
        ByteBuf buf;
        buf.WriteInt(value);
        // Negatives are picked out first, since they would also pass the test for less than 0x80.
        // The other bounds grow by 7 bits a byte, up to 28 bits in four bytes.
        const std::size_t expected = value < 0            ? 5
                                     : value < 0x80       ? 1
                                     : value < 0x4000     ? 2
                                     : value < 0x200000   ? 3
                                     : value < 0x10000000 ? 4
                                                          : 5;
        EXPECT_EQ(buf.Bytes().size(), expected) << value;
        EXPECT_EQ(buf.ReadInt(), value);
    }
}

TEST(ByteBufTest, BooleanIsTrueForAnyNonZeroByte)
{
    ByteBuf buf(std::vector<uint8_t>{0x00, 0x01, 0xFF});
    EXPECT_FALSE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
    EXPECT_TRUE(buf.ReadBool());
}

TEST(ByteBufTest, FloatIsLittleEndianSinglePrecision)
{
    // Lowest byte first, unlike the integers: the first four bytes make 0x3FC00000, which is 1.5.
    ByteBuf buf(std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x20, 0xC1});
    EXPECT_EQ(buf.ReadFloat(), 1.5f);
    EXPECT_EQ(buf.ReadFloat(), -10.0f);
}

TEST(ByteBufTest, StringIsByteCountThenUtf8)
{
    ByteBuf buf;
    buf.WriteString("手机");
    EXPECT_EQ(buf.Bytes().front(), 6); // byte count, not characters
    EXPECT_EQ(buf.ReadString(), "手机");
}

TEST(ByteBufTest, EmptyOrNegativeLengthStringConsumesOnlyItsLength)
{
    // A length of 0 in one byte, then -1 in five, then a byte that belongs to neither string and
    // must be left over.
    ByteBuf buf(std::vector<uint8_t>{0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x41});
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReadIndex(), 1u);
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.Remaining(), 1u);
}

struct ShortCase {
    const char* name;
    std::vector<uint8_t> bytes;
    void (*read)(ByteBuf&);
};

// Test names and failures show the case, not its bytes.
void PrintTo(const ShortCase& c, std::ostream* os)
{
    *os << c.name;
}

class ByteBufShortTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ByteBufShortTest, ReadingPastTheEndRaises)
{
    ByteBuf buf(GetParam().bytes);
    EXPECT_THROW(GetParam().read(buf), SerializationError);
}

// HugeString claims INT32_MAX bytes and has one. Five bytes are already read by then, so adding
// the length to the position in 32 bits would overflow, and the read must raise all the same.
INSTANTIATE_TEST_SUITE_P(
    Reads, ByteBufShortTest,
    ::testing::Values(
        ShortCase{"EmptyInt", {}, [](ByteBuf& b) { b.ReadInt(); }},
        ShortCase{"TwoByteIntCut", {0x87}, [](ByteBuf& b) { b.ReadInt(); }},
        ShortCase{"FiveByteIntCut", {0xF0, 0xFF, 0xFF, 0xFF}, [](ByteBuf& b) { b.ReadInt(); }},
        ShortCase{"Bool", {}, [](ByteBuf& b) { b.ReadBool(); }},
        ShortCase{"Float", {0x00, 0x00, 0x80}, [](ByteBuf& b) { b.ReadFloat(); }},
        ShortCase{"HugeString",
                  {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x41},
                  [](ByteBuf& b) { b.ReadString(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteBufTest, StringCutOffAfterItsLengthRaises)
{
    ByteBuf buf(std::vector<uint8_t>{0x03, 0x41, 0x42});
    EXPECT_THROW(buf.ReadString(), SerializationError);
}

} // namespace
