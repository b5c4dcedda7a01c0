/*
 * Reads and writes whole files in binary mode, so no byte is translated on the way, and turns
 * stream failures into exceptions.
 */
#include "files/FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot open");
    // An empty file gives an empty string, which is not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

} // namespace tools
