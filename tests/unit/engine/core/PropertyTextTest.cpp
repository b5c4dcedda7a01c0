// Numbers and pairs as the scene and prefab files write them: whole numbers are read on a
// short path of their own, which must give exactly what the general reading gives.

#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct NumberCase {
    const char* text;
    float value;
    bool negativeZero = false;
};

TEST(PropertyTextTest, NumbersReadAsTheirValue)
{
    const NumberCase cases[] = {
        {"0", 0},
        {"7", 7},
        {"-612", -612},
        {" 42 ", 42},
        {"007", 7},
        {"9999999", 9999999},
        {"16777217", 16777216},
        {"-0", 0, true},
        {"0.5", 0.5f},
        {"-0.25", -0.25f},
        {"1e3", 1000},
        {"12345678", 12345678},
    };
    for (const NumberCase& c : cases) {
        const float read = engine::ParseFloat(c.text);
        EXPECT_EQ(read, c.value) << c.text;
        EXPECT_EQ(std::signbit(read), c.negativeZero || c.value < 0) << c.text;
    }
}

TEST(PropertyTextTest, WhatIsNotANumberOrAPairIsRefused)
{
    for (const char* text : {"", "-", "+", "1x", "--1", "1-", " "})
        EXPECT_THROW(engine::ParseFloat(text), engine::PropertyError) << '"' << text << '"';
    for (const char* text : {"", "1", "1,2,3", ",", "1,", ",2", "a,b", "1;2"})
        EXPECT_THROW(engine::ParseVec2(text), engine::PropertyError) << '"' << text << '"';
}

TEST(PropertyTextTest, PairsReadBothHalves)
{
    EXPECT_EQ(engine::ParseVec2("0,-612"), (engine::Vec2{0, -612}));
    EXPECT_EQ(engine::ParseVec2(" 0.5 , 1 "), (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(engine::ParseVec2("-160,588"), (engine::Vec2{-160, 588}));
}

} // namespace
