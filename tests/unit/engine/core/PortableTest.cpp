// The web build's floating conversions must give the desktop's text byte for byte (a save
// moves between them), so the fallback is checked here against the standard library.

#include "engine/core/Portable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// to_chars writes no terminating null, so the string is cut at result.ptr. The longest fixed texts
// come from the smallest doubles: 5e-324 takes "0.", 323 zeros and a 5, which is 326 characters
// and fits in 400.
template <class F> std::string Standard(F value, bool fixed)
{
    char buffer[400];
    const auto result =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class F> std::string Portable(F value, bool fixed)
{
    char buffer[400];
    const auto result =
        engine::PortableFloat::ToChars(buffer, buffer + sizeof buffer, value, fixed);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// ASSERT_EQ leaves only this helper, so a mismatch in the default form skips the fixed form of
// that value while the caller's loop goes on to the next one. The failure prints the value in hex,
// which shows its exact bits.
template <class F> void ExpectSameText(F value)
{
    for (const bool fixed : {false, true})
        ASSERT_EQ(Portable(value, fixed), Standard(value, fixed))
            << (fixed ? "fixed " : "") << std::hexfloat << value;
}

// Several values sit where the default form switches notation, because it takes the shorter text
// and prefers fixed on a tie. 1e4 is "10000" against "1e+04", five characters each, so fixed wins;
// 1e-4 is "0.0001" against "1e-04", so the exponent wins. The others cover signed zero, the limits
// of the type, infinities and NaN.
template <class F> std::vector<F> Awkward()
{
    using L = std::numeric_limits<F>;
    return {0,
            -F(0),
            1,
            -1,
            F(0.1),
            F(0.3),
            F(1) / 3,
            F(1e-5),
            F(1e-4),
            F(1e4),
            F(1e15),
            F(1e16),
            F(123456),
            F(1e7),
            L::max(),
            L::lowest(),
            L::min(),
            L::denorm_min(),
            L::epsilon(),
            F(2) / 3,
            F(9.5),
            F(0.5),
            F(100),
            F(1e10),
            F(4.35),
            F(2.5e-3),
            L::infinity(),
            -L::infinity(),
            L::quiet_NaN(),
            F(5e-5),
            F(99999),
            F(1e-3)};
}

TEST(PortableFloatTest, AwkwardValuesPrintAsTheStandardLibraryDoes)
{
    for (const double v : Awkward<double>())
        ExpectSameText(v);
    for (const float v : Awkward<float>())
        ExpectSameText(v);
}

// Every power of two and of ten is where the shortest digits are most often got wrong: the
// gap below a power of two is half the gap above.
TEST(PortableFloatTest, PowersOfTwoAndTenPrintAsTheStandardLibraryDoes)
{
    // 2^-1074 is the smallest subnormal double and 2^1023 the largest finite power of two; the
    // float loop below runs between the same two limits, -149 and 127.
    for (int e = -1074; e <= 1023; ++e)
        ExpectSameText(std::ldexp(1.0, e));
    for (int e = -149; e <= 127; ++e)
        ExpectSameText(std::ldexp(1.0f, e));
    // Starts below the smallest normal double, about 2.2e-308, so that subnormal powers of ten are
    // printed too.
    for (int e = -320; e <= 308; ++e)
        ExpectSameText(std::pow(10.0, e));
    for (int e = -45; e <= 38; ++e)
        ExpectSameText(std::pow(10.0f, static_cast<float>(e)));
}

TEST(PortableFloatTest, RandomBitPatternsPrintAsTheStandardLibraryDoes)
{
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        ExpectSameText(engine::BitCast<double>(bits));
        // The low 32 bits serve again as a float. Raw patterns also yield NaNs and subnormals, and
        // comparing text rather than values lets a NaN match a NaN.
        ExpectSameText(engine::BitCast<float>(static_cast<uint32_t>(bits)));
    }
}

// The values a game writes: money and rates with few digits.
TEST(PortableFloatTest, ShortDecimalsPrintAsTheStandardLibraryDoes)
{
    // Covers -200.00 to 200.00 in steps of 0.01, and -20.000 to 20.000 in steps of 0.001 for the
    // last call.
    for (int i = -20000; i <= 20000; ++i) {
        ExpectSameText(i / 100.0);
        ExpectSameText(static_cast<float>(i) / 100.0f);
        ExpectSameText(i / 1000.0f);
    }
}

// "0.125" needs five characters and only three are offered. As with std::to_chars, the error comes
// with ptr at the end of the buffer, so a caller must check ec before using the text.
TEST(PortableFloatTest, TooSmallABufferIsReported)
{
    char buffer[3];
    const auto result = engine::PortableFloat::ToChars(buffer, buffer + 3, 0.125, false);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer + 3);
}

template <class F> void ExpectSameReading(const std::string& text)
{
    // Both outputs start at 42 because from_chars leaves its output alone when nothing matches.
    // For "abc" both must still hold 42, which shows the fallback did not write a stray zero.
    F standard = F(42), portable = F(42);
    const auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto p =
        engine::PortableFloat::FromChars(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(p.ec, s.ec) << text;
    EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << text;
    using Bits = std::conditional_t<sizeof(F) == 8, uint64_t, uint32_t>;
    // NaN never equals itself and its payload may differ, so only its kind is checked. Everything
    // else is compared by bits, since == would accept 0 where -0 was expected.
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << text;
    else
        EXPECT_EQ(engine::BitCast<Bits>(portable), engine::BitCast<Bits>(standard)) << text;
}

TEST(PortableFloatTest, ReadsAsTheStandardLibraryDoes)
{
    // Many of these check where reading stops. "1e" has no exponent digits, so it reads as 1 and
    // ends after one character; "0x1p3" reads as 0 and ends at the x; "+1" and " 1" match nothing,
    // since from_chars takes neither a plus sign nor leading space.
    const char* cases[] = {"0",
                           "-0",
                           "1",
                           "-1.5",
                           "0.1",
                           ".5",
                           "5.",
                           "-.5",
                           "1e3",
                           "1E-3",
                           "1e",
                           "1e+",
                           "1e+x",
                           "1.5e-2x",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "abc",
                           "inf",
                           "-INF",
                           "infinity",
                           "infinit",
                           "nan",
                           "NaN(123)",
                           "nan(",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "4e-320",
                           "1e-45",
                           "1e-50",
                           "3.4028236e38",
                           "0.0000000000000000000000000000000000000000001",
                           "00012.50",
                           "123456789012345678901234567890",
                           "2.2250738585072011e-308",
                           "0x1p3",
                           "1,5",
                           "7 ",
                           "0e999999",
                           "1.7976931348623159e308"};
    // Range depends on the type: 3.4028236e38 is an ordinary double but lies just past the point
    // where a float rounds to its maximum, so only the float reading overflows.
    for (const char* text : cases) {
        ExpectSameReading<double>(text);
        ExpectSameReading<float>(text);
    }
}

TEST(PortableFloatTest, RandomValuesReadBackFromTheirText)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double d = engine::BitCast<double>(random());
        if (!std::isfinite(d)) continue;
        ExpectSameReading<double>(Standard(d, false));
        // The text of a double often lies outside a float's range or between two floats, so this
        // exercises range errors and rounding as well as plain reading.
        ExpectSameReading<float>(Standard(d, false));
    }
}

} // namespace
