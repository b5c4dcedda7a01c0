#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resources by path without extension ("Tables/item_tbitem"), looked up in a list of
// root folders in order; the first root holding a file with a known extension wins.
class Resources {
public:
    void SetRoots(std::vector<std::filesystem::path> value) { roots = std::move(value); }
    const std::vector<std::filesystem::path>& Roots() const { return roots; }

    // The file for `path` with one of `extensions` (each with its dot), or none. Paths
    // that climb out of a root (".." segments, absolute paths) are never resolved.
    std::optional<std::filesystem::path>
    Find(std::string_view path, std::initializer_list<std::string_view> extensions) const;
    static std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file);

private:
    std::vector<std::filesystem::path> roots;
};

} // namespace engine
