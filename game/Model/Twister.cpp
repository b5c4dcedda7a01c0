#include "Model/Twister.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace Model {
namespace {

constexpr size_t M = 397;
constexpr uint32_t Upper = 0x80000000u, Lower = 0x7fffffffu, Matrix = 0x9908b0dfu;

uint32_t Mixed(uint32_t high, uint32_t low, uint32_t far)
{
    const uint32_t y = (high & Upper) | (low & Lower);
    return far ^ (y >> 1) ^ ((y & 1u) ? Matrix : 0u);
}

} // namespace

void Twister::Seed(uint32_t value)
{
    state[0] = value;
    for (size_t i = 1; i < N; ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    index = N;
}

// A state of zeros but for the top bit of the first word would draw zeros for ever; the
// library puts that bit back.
void Twister::SeedWords(const State& words)
{
    state = words;
    bool zero = (state[0] & Upper) == 0;
    for (size_t i = 1; zero && i < N; ++i)
        zero = state[i] == 0;
    if (zero) state[0] = Upper;
    index = N;
}

void Twister::Twist()
{
    size_t k = 0;
    for (; k < N - M; ++k)
        state[k] = Mixed(state[k], state[k + 1], state[k + M]);
    for (; k < N - 1; ++k)
        state[k] = Mixed(state[k], state[k + 1], state[k + M - N]);
    state[N - 1] = Mixed(state[N - 1], state[0], state[M - 1]);
    index = 0;
}

// Written straight into one buffer: the game is kept after every move, and this text is
// most of what is kept.
std::string Twister::Text() const
{
    constexpr size_t WordDigits = 10;
    std::array<char, (N + 1) * (WordDigits + 1)> text;
    char* at = text.data();
    for (const uint32_t word : state) {
        at = std::to_chars(at, at + WordDigits, word).ptr;
        *at++ = ' ';
    }
    at = std::to_chars(at, text.data() + text.size(), index).ptr;
    return std::string(text.data(), at);
}

bool Twister::SetText(const std::string& text)
{
    std::istringstream in(text);
    State read{};
    for (uint32_t& word : read) {
        unsigned long long value = 0;
        if (!(in >> value) || value > 0xFFFFFFFFull) return false;
        word = static_cast<uint32_t>(value);
    }
    unsigned long long at = 0;
    if (!(in >> at) || at > N || !(in >> std::ws).eof()) return false;
    // A state with no word set but perhaps the first draws zeros for ever (or next to it);
    // a sign would be read as a huge word.
    if (std::all_of(read.begin() + 1, read.end(), [](uint32_t word) { return word == 0; }) ||
        text.find_first_not_of("0123456789 ") != std::string::npos)
        return false;
    state = read;
    index = static_cast<size_t>(at);
    return true;
}

} // namespace Model
