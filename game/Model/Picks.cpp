#include "Model/Picks.h"

#include <algorithm>
#include <sstream>

namespace Model {

void Picks::Seed(uint64_t seed)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::seed_seq seq{static_cast<uint32_t>(z), static_cast<uint32_t>(z >> 32)};
    twister.seed(seq);
}

std::vector<int32_t> Picks::Keep(int32_t count, int32_t keep)
{
    std::vector<int32_t> kept(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        kept[static_cast<size_t>(i)] = i;
    if (count < keep) return kept;
    const size_t left = keep < 0 ? 0 : static_cast<size_t>(keep);
    while (kept.size() > left)
        kept.erase(kept.begin() + Below(static_cast<int32_t>(kept.size())));
    return kept;
}

std::string Picks::Text() const
{
    std::ostringstream out;
    out << twister;
    return out.str();
}

bool Picks::SetText(const std::string& text)
{
    std::istringstream in(text);
    std::mt19937 read;
    in >> read;
    if (in.fail() || !(in >> std::ws).eof()) return false;
    twister = read;
    return true;
}

} // namespace Model
