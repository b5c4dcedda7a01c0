// Runs every file of the given folders (or the given files) through the fuzz entry point
// once, so that the corpus is a plain test in builds without libFuzzer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

void RunFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        if (!fs::is_directory(arg)) {
            RunFile(arg);
            ++runs;
            continue;
        }
        for (const auto& entry : fs::directory_iterator(arg)) {
            if (!entry.is_regular_file()) continue;
            RunFile(entry.path());
            ++runs;
        }
    }
    std::cout << runs << " input(s) replayed\n";
    return runs > 0 ? 0 : 1;
}
