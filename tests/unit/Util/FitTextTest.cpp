/*
 * Pins how large amounts are shortened for display, with 万 for ten thousands and 亿 for hundred
 * millions.
 */
#include "Util/FitText.h"

#include <gtest/gtest.h>

namespace {

struct CompactCase {
    int64_t value;
    const char* text;
};

class FitTextCompact : public ::testing::TestWithParam<CompactCase> {};

// Cut, never rounded up: a compact amount never claims more than there is.
TEST_P(FitTextCompact, WritesWanAndYiOnlyFromTenThousand)
{
    EXPECT_EQ(FitText::Compact(GetParam().value), GetParam().text);
}

// The first unit keeps at most one decimal and the second two, cut toward zero: 129999 gives 12.9,
// and 99999999 stays 9999.9万 instead of becoming 1亿. Zero decimals are dropped, as in -25万.
INSTANTIATE_TEST_SUITE_P(
    FitText, FitTextCompact,
    ::testing::Values(CompactCase{9999, "9999"}, CompactCase{10000, "1万"},
                      CompactCase{123456, "12.3万"}, CompactCase{129999, "12.9万"},
                      CompactCase{-250000, "-25万"}, CompactCase{99999999, "9999.9万"},
                      CompactCase{123456789, "1.23亿"}, CompactCase{2147483647, "21.47亿"},
                      CompactCase{-2147483648LL, "-21.47亿"}));

} // namespace
