#pragma once

#include <cstdint>
#include <cstring>

namespace Son {

// Text looked at a word at a time: a save's names, tags and field names are short runs of
// bytes met a million times in a long leaderboard.

constexpr uint64_t Ones = 0x0101010101010101ULL;
constexpr uint64_t Highs = 0x8080808080808080ULL;

// The `Word` of the bytes at `p` in memory order, however `p` is aligned.
template <class Word> Word LoadWord(const char* p)
{
    Word word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of each byte of `word` that is zero, and of no other byte (no carry crosses
// from one byte into the next, so a mark is exact in either byte order).
template <class Word> Word ZeroBytes(Word word)
{
    constexpr auto Lows = static_cast<Word>(0x7F7F7F7F7F7F7F7FULL);
    return ~(((word & Lows) + Lows) | word | Lows);
}

} // namespace Son
