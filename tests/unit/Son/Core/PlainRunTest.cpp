#include "Son/Core/PlainRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>

namespace {

using Son::PlainRun::FirstSpecialInWord;
using Son::PlainRun::WordStride;

constexpr size_t Block = 16;
using Bytes = std::array<char, Block>;

// The word form read over a whole block, as the reader walks a long string without SSE2.
size_t FirstSpecialByWords(const char* p)
{
    size_t at = 0;
    while (at < Block) {
        const size_t skip = FirstSpecialInWord(p + at);
        at += skip;
        if (skip != WordStride) return at;
    }
    return Block;
}

Bytes Filled(char filler)
{
    Bytes bytes{};
    bytes.fill(filler);
    return bytes;
}

// Bytes that end a plain run, and bytes one bit or one step away from them that do not.
constexpr std::array<unsigned char, 7> Specials = {'"', '\\', 0x00, 0x80, 0xBF, 0xE4, 0xFF};
constexpr std::array<unsigned char, 10> NearMisses = {'#',  '!',  '[', ']',  0x01,
                                                      0x02, 0x7F, 'b', 0x5E, 0x20};

TEST(PlainRunTest, TheWordFormFindsEachEndingByteAtEachPlace)
{
    for (const unsigned char filler : NearMisses) {
        for (const unsigned char special : Specials) {
            for (size_t at = 0; at < Block; ++at) {
                Bytes bytes = Filled(static_cast<char>(filler));
                bytes[at] = static_cast<char>(special);
                // A second ending byte later on must not move the answer.
                if (at + 3 < Block) bytes[at + 3] = '"';
                EXPECT_EQ(FirstSpecialByWords(bytes.data()), at)
                    << "filler " << int(filler) << " special " << int(special);
            }
        }
        EXPECT_EQ(FirstSpecialByWords(Filled(static_cast<char>(filler)).data()), Block)
            << "filler " << int(filler);
        EXPECT_EQ(FirstSpecialInWord(Filled(static_cast<char>(filler)).data()), WordStride);
    }
}

#if defined(__SSE2__)
using Son::PlainRun::FirstSpecialInVector;
using Son::PlainRun::VectorStride;

TEST(PlainRunTest, TheWordAndVectorFormsAgreeOnEveryPlaceAndOnRandomText)
{
    ASSERT_EQ(VectorStride, Block);
    for (const unsigned char filler : NearMisses) {
        for (const unsigned char special : Specials) {
            for (size_t at = 0; at < Block; ++at) {
                Bytes bytes = Filled(static_cast<char>(filler));
                bytes[at] = static_cast<char>(special);
                EXPECT_EQ(FirstSpecialInVector(bytes.data()), FirstSpecialByWords(bytes.data()))
                    << "filler " << int(filler) << " special " << int(special) << " at " << at;
            }
        }
    }
    // Mostly plain text with an ending byte now and then, so every answer from 0 to a whole
    // block comes up; then any byte at all.
    std::mt19937 random(20270102u);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> plain(0x20, 0x7E);
    std::uniform_int_distribution<int> pick(0, 99);
    std::array<int, Block + 1> seen{};
    for (int round = 0; round < 200000; ++round) {
        Bytes bytes{};
        const bool sparse = round % 2 == 0;
        for (char& byte : bytes) {
            if (!sparse) {
                byte = static_cast<char>(anyByte(random));
            } else if (pick(random) < 3) {
                byte = static_cast<char>(
                    Specials[static_cast<size_t>(pick(random)) % Specials.size()]);
            } else {
                byte = static_cast<char>(plain(random));
            }
        }
        const size_t vector = FirstSpecialInVector(bytes.data());
        const size_t words = FirstSpecialByWords(bytes.data());
        ASSERT_EQ(vector, words) << "round " << round << ": "
                                 << std::string(bytes.data(), bytes.size());
        ++seen[vector];
    }
    for (size_t answer = 0; answer <= Block; ++answer)
        EXPECT_GT(seen[answer], 0) << "no text had answer " << answer;
}
#endif

} // namespace
