#include "Model/Picks.h"

#include <algorithm>

namespace Model {
namespace {

constexpr size_t N = Twister::N;

// What std::seed_seq of two numbers generates for a twister's whole state, computed in
// one pass without its general index arithmetic: seeding is most of the cost of a short
// simulated game otherwise: the general algorithm's indices taken modulo the state's
// size are written as the runs between wraps. The tests hold it to std::seed_seq.
void TwoWordSeed(uint32_t a, uint32_t b, Twister::State& words)
{
    constexpr size_t p = (N - 11) / 2, q = p + 11;
    words.fill(0x8b8b8b8bu);
    const auto mix = [](uint32_t x) { return x ^ (x >> 27); };
    const auto first = [&](size_t k, uint32_t add) {
        const size_t kp = k + p < N ? k + p : k + p - N;
        const size_t kq = k + q < N ? k + q : k + q - N;
        const size_t km = k == 0 ? N - 1 : k - 1;
        const uint32_t r1 = 1664525u * mix(words[k] ^ words[kp] ^ words[km]);
        const uint32_t r2 = r1 + add;
        words[kp] += r1;
        words[kq] += r2;
        words[k] = r2;
    };
    first(0, 2);
    first(1, 1 + a);
    first(2, 2 + b);
    for (size_t k = 3; k < N; ++k)
        first(k, static_cast<uint32_t>(k));
    for (size_t i = 0; i < N; ++i) {
        const size_t ip = i + p < N ? i + p : i + p - N;
        const size_t iq = i + q < N ? i + q : i + q - N;
        const size_t im = i == 0 ? N - 1 : i - 1;
        const uint32_t r3 = 1566083941u * mix(words[i] + words[ip] + words[im]);
        const uint32_t r4 = r3 - static_cast<uint32_t>(i);
        words[ip] ^= r3;
        words[iq] ^= r4;
        words[i] = r4;
    }
}

} // namespace

void Picks::Seed(uint64_t seed)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    Twister::State words;
    TwoWordSeed(static_cast<uint32_t>(z), static_cast<uint32_t>(z >> 32), words);
    twister.SeedWords(words);
}

std::string Picks::Text() const
{
    return twister.Text();
}

bool Picks::SetText(const std::string& text)
{
    return twister.SetText(text);
}

} // namespace Model
