/*
 * Checks the decoding and printing of a four-float vector.
 */
#include "Gen/vec4.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(vec4Test, ReadsLittleEndianFloatsInOrderAndPrintsThemShortest)
{
    // The four values differ, 0x3F800000 = 1 up to 0x40800000 = 4, so swapped fields would show.
    cfg::ByteBuf buf(std::vector<uint8_t>{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00,
                                          0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40});
    const auto v = cfg::vec4::Deserializevec4(buf);
    EXPECT_EQ(v.W, 4.0f);
    EXPECT_EQ(buf.Remaining(), 0u);
    EXPECT_EQ(v.ToString(), "{ x:1,y:2,z:3,w:4,}");
}

} // namespace
