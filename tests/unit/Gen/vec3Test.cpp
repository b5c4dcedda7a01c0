/*
 * Checks the decoding and printing of a three-float vector.
 */
#include "Gen/vec3.h"

#include "Gen/ByteBuf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(vec3Test, ReadsLittleEndianFloatsInOrderAndPrintsThemShortest)
{
    // 0x3DCCCCCD is the float nearest to 0.1, and it must print as 0.1 without further digits.
    cfg::ByteBuf buf(std::vector<uint8_t>{0xCD, 0xCC, 0xCC, 0x3D, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x80, 0x3F});
    const auto v = cfg::vec3::Deserializevec3(buf);
    EXPECT_EQ(v.Z, 1.0f);
    EXPECT_EQ(buf.Remaining(), 0u);
    EXPECT_EQ(v.ToString(), "{ x:0.1,y:0,z:1,}");
}

} // namespace
