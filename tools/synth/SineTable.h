#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace synth {

// Sine of a phase in turns (0 to 1) by linear interpolation in a table. Bells and basses
// need millions of sines of modulated phases, and the table's error (below -100 dB) is
// far under what 16-bit output can carry.
class SineTable {
public:
    static double Turns(double phase)
    {
        static const Table table;
        // Truncation toward zero plus a correction is much cheaper than std::floor on
        // the baseline instruction set.
        double turn = phase - static_cast<double>(static_cast<int64_t>(phase));
        if (turn < 0.0) turn += 1.0;
        // A tiny negative phase rounds up to a whole turn, which is past the table's end.
        if (turn >= 1.0) turn -= 1.0;
        const double position = turn * Size;
        const auto index = static_cast<std::size_t>(position);
        const double fraction = position - static_cast<double>(index);
        return table.values[index] + fraction * (table.values[index + 1] - table.values[index]);
    }

private:
    static constexpr std::size_t Size = 4096;

    struct Table {
        std::array<double, Size + 1> values{};
        Table()
        {
            for (std::size_t i = 0; i <= Size; ++i)
                values[i] = std::sin(6.283185307179586 * static_cast<double>(i) / Size);
        }
    };
};

} // namespace synth
