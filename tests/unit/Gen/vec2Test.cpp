/*
 * Checks the decoding and printing of a two-float vector.
 */
#include "Gen/vec2.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(vec2Test, ReadsLittleEndianFloatsInOrderAndPrintsThemShortest)
{
    // Read from the last byte to the first, the groups are 0x3FC00000 = 1.5 and 0xC0000000 = -2.
    cfg::ByteBuf buf(std::vector<uint8_t>{0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0});
    const auto v = cfg::vec2::Deserializevec2(buf);
    EXPECT_EQ(v.X, 1.5f);
    EXPECT_EQ(buf.Remaining(), 0u);
    EXPECT_EQ(v.ToString(), "{ x:1.5,y:-2,}");
}

} // namespace
