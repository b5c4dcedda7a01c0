// Converts its argument, read as a float, to a 32-bit integer. Run with a value no int32
// holds, a sanitizer build must stop it with a report; any other build prints some number.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const float value = std::strtof(argv[1], nullptr);
    const auto converted = static_cast<int32_t>(value);
    std::printf("%d\n", converted);
    return 0;
}
