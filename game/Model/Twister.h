#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Model {

// The 32-bit Mersenne twister (MT19937), drawing and seeding exactly as the standard
// library's std::mt19937 does, with the same text form; its state is kept in 32-bit
// words and a seed sequence's words go straight into it, which makes a game's start
// several times cheaper. The tests hold it to the library's engine.
class Twister {
public:
    static constexpr size_t N = 624;
    using State = std::array<uint32_t, N>;

    Twister() { Seed(5489u); }

    // As std::mt19937(value).
    void Seed(uint32_t value);
    // As std::mt19937 seeded by a seed sequence that generates `words`.
    void SeedWords(const State& words);
    uint32_t operator()()
    {
        if (index >= N) Twist();
        uint32_t z = state[index++];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }

    // The library's text form: the state's words, then the index.
    std::string Text() const;
    // False, with nothing changed, when `text` is not a whole state.
    bool SetText(const std::string& text);

    bool operator==(const Twister&) const = default;

private:
    void Twist();

    State state{};
    size_t index = N;
};

} // namespace Model
