#pragma once

// The random members of Util (Util/Util.h takes them by inheritance): the game's own
// generator and the picks drawn from it. The engine's generator (engine::Random) is a
// separate stream, so the order of draws of each stays meaningful on its own: the market
// and the price event take their choice of goods from here and everything else from the
// engine.

#include <cassert>
#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

class RandomUtil {
public:
    using RandomEngine = std::mt19937;

    // The shared generator. Seeded from a varying source until SeedRand is called.
    static RandomEngine& Rand()
    {
        static RandomEngine rand{std::random_device{}()};
        return rand;
    }

    // Replays with a fixed seed must replay the picks too; `seed` is mixed so that the game's
    // stream never mirrors the engine's stream seeded with the same number.
    static void SeedRand(uint64_t seed)
    {
        uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        std::seed_seq seq{static_cast<uint32_t>(z), static_cast<uint32_t>(z >> 32)};
        Rand().seed(seq);
    }

    // An integer from 0 to n - 1; 0 for n = 0. Every call takes exactly one number from
    // the generator, so the count of draws of a pick is fixed by its arguments alone.
    static int32_t NextBelow(int32_t n)
    {
        assert(n >= 0);
        return static_cast<int32_t>((static_cast<uint64_t>(Rand()()) * static_cast<uint32_t>(n)) >>
                                    32);
    }

    // An integer from min to max - 1; min for min = max. One draw, as NextBelow.
    static int32_t NextInRange(int32_t min, int32_t max)
    {
        assert(min <= max);
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        const uint64_t draw = (static_cast<uint64_t>(Rand()()) * span) >> 32;
        return static_cast<int32_t>(min + static_cast<int64_t>(draw));
    }

    // Inserts `item` at a random index from `min` to the list's count, both included.
    template <class T> static void RandomInsert(std::vector<T>& list, T item, int32_t min)
    {
        const int32_t index = NextInRange(min, static_cast<int32_t>(list.size()) + 1);
        list.insert(list.begin() + index, std::move(item));
    }

    template <class T> static const T& PickRandom(const std::vector<T>& list)
    {
        return list.at(static_cast<size_t>(NextBelow(static_cast<int32_t>(list.size()))));
    }

    // `num` elements in the list's own order: one draw per element discarded.
    template <class T> static std::vector<T> PickRandom(const std::vector<T>& list, int32_t num)
    {
        std::vector<T> result(list);
        if (static_cast<int64_t>(list.size()) < num) return result;
        const size_t keep = num < 0 ? 0 : static_cast<size_t>(num);
        while (result.size() > keep) {
            const T picked = PickRandom(result);
            for (auto it = result.begin(); it != result.end(); ++it)
                if (*it == picked) {
                    result.erase(it);
                    break;
                }
        }
        return result;
    }

    template <class T> static std::vector<T> Values(const std::map<std::string, T>& dictionary)
    {
        std::vector<T> values;
        values.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary)
            values.push_back(value);
        return values;
    }

    template <class T> static T PickRandom(const std::map<std::string, T>& dictionary)
    {
        return PickRandom(Values(dictionary));
    }

    template <class T>
    static std::vector<T> PickRandom(const std::map<std::string, T>& dictionary, int32_t num)
    {
        return PickRandom(Values(dictionary), num);
    }

    // The array forms take a span; the result of the subset pick is in the order of drawing,
    // one draw per element kept.
    template <class T> static const T& PickRandom(std::span<const T> list)
    {
        return list[static_cast<size_t>(NextBelow(static_cast<int32_t>(list.size())))];
    }

    template <class T> static std::vector<T> PickRandom(std::span<const T> list, int32_t num)
    {
        if (static_cast<int64_t>(list.size()) < num)
            return std::vector<T>(list.begin(), list.end());
        assert(num >= 0 && "a negative count cannot size the result");
        std::vector<T> result;
        result.reserve(static_cast<size_t>(num));
        std::vector<T> pool(list.begin(), list.end());
        for (int32_t i = 0; i < num; ++i) {
            result.push_back(PickRandom(pool));
            for (auto it = pool.begin(); it != pool.end(); ++it)
                if (*it == result.back()) {
                    pool.erase(it);
                    break;
                }
        }
        return result;
    }
};
